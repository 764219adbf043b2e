#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/shell/UserCenterRootViewController.hpp"

// The "全部清空" bar of the library screens: the base screen's hidden bottom bar, placed
// along the foot of the screen's view. Shown while the list has something to clear.
namespace ClearAllBar {

// Makes the bar (initNavigationBar) and lays it along the foot of the screen's view.
void install(UserCenterRootViewController& screen);
// Shows or hides the bar through showRightBarButton; the list (a view of the screen's view)
// then ends above the bar, so that its last rows can be reached.
void show(UserCenterRootViewController& screen, bool show, ui::View* list);
// The question before clearing: "提示" with `message`, "取消" and "确定"; "确定" runs `clear`.
void ask(const std::string& message, std::function<void()> clear);

}  // namespace ClearAllBar
