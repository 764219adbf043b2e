/*
 * Places the base screen's bottom bar, fits a list above it and asks before clearing. install
 * comes first, as it has the bar made that show later toggles; ask depends on neither and hands
 * control to the caller's block.
 */
#include "src/library/ClearAllBar.hpp"

#include <algorithm>

#include "platform/ui/AlertView.hpp"

namespace ClearAllBar {

void install(UserCenterRootViewController& screen) {
  screen.initNavigationBar();
  const auto& bar = screen.rightBar();
  if (!bar) return;
  const ui::Rect bounds = screen.view()->bounds();
  const double height = UserCenterRootViewController::kClearBarHeight;
  bar->setFrame({0, bounds.height() - height, bounds.width(), height});
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  bar->layer().zPosition = 200;
  screen.view()->addSubview(bar);
}

void show(UserCenterRootViewController& screen, bool show, ui::View* list) {
  screen.showRightBarButton(show);
  if (!list || !list->superview()) return;
  const auto& root = screen.view();
  const double bottom =
      root->bounds().height() - (show ? UserCenterRootViewController::kClearBarHeight : 0);
  ui::Rect frame = list->frame();
  // The list's origin is in its superview's coordinates while bottom is in the root's. With a root
  // 480 high, the bar hidden and the list starting at 40, the height becomes 440.
  const ui::Point origin = list->superview()->convertPoint(frame.origin, root.get());
  frame.size.height = std::max(0.0, bottom - origin.y);
  list->setFrame(frame);
}

void ask(const std::string& message, std::function<void()> clear) {
  auto alert = ui::AlertView::make("提示", message, "取消", {"确定"});
  ui::AlertView* raw = alert.get();
  // The block keeps a raw pointer, because a shared one stored in the alert's own block would keep
  // the alert alive for good.
  alert->onDidDismiss = [raw, clear = std::move(clear)](int index) {
    if (index != raw->cancelButtonIndex() && clear) clear();
  };
  alert->show();
}

}  // namespace ClearAllBar
