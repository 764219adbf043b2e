#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/TableView.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/library/SearchFixture.hpp"

namespace libt {

// The search fixture (a navigation stack on the window, the router, the library's screens,
// the image base on the stand-in) with an application delegate that reports the network, for
// the favourites, history and downloads screens.
class ShelfFixture : public SearchFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The screen of that class, titled, pushed and in place, its first answers in.
  template <typename Screen>
  std::shared_ptr<Screen> open(const char* className, const char* title) {
    auto screen = std::dynamic_pointer_cast<Screen>(ui::ClassRegistry::makeController(className));
    EXPECT_TRUE(screen) << className;
    if (!screen) return nullptr;
    screen->setTitle(title);
    stack->pushViewController(screen, false);
    EXPECT_TRUE(finishTransitions());
    waitUntilIdle();
    return screen;
  }
  // The network status the application reports (0 none, 2 WLAN).
  void setNetwork(int status) { delegate->setCurrentStatus(status); }
  // Swipes the row to the left and taps its "删除" button; false when either is missing.
  bool swipeDelete(const std::shared_ptr<ui::TableView>& table, int row);
  // The texts of each visible row, top to bottom, joined by "|".
  static std::vector<std::string> rowTexts(const std::shared_ptr<ui::TableView>& table);
  // The top screen's ticket when it is the detail screen's placeholder.
  std::shared_ptr<VCAirPortTicket> openedTicket();
  void back();
  // Waits until every picture shown under `root` by address has replaced its placeholder.
  bool picturesLoaded(const ui::ViewRef& root, const char* placeholder);

  std::shared_ptr<ZEVO_AppDelegate> delegate;
};

}  // namespace libt
