/*
 * Shows the placeholder of the hot tab inside a real tab bar and checks its tab item, navigation
 * buttons and note. The test builds the three-tab root, selects the middle tab, lets animations
 * finish on a manual clock and writes a picture of the screen. It then leaves the tab and returns
 * to see that appearing twice adds nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/shell/TabRootPlaceholder.hpp"
#include "src/shell/ZEVOTabBarController.hpp"
#include "src/shell/ZEVOTopViewController.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace sht {
namespace {

namespace fs = std::filesystem;

// Time moves only through advance(), so animations end at the same point in each run.
class TopScreenTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
  }
  // The first settle() lets pending work start its animations and timers, the second handles what
  // the advanced second set off.
  void finish() {
    settle();
    advance(1);
    settle();
  }
};

TEST_F(TopScreenTest, TheHotTabPlaceholderShowsItsTabTheRootItemsAndTheDevelopmentNote) {
  auto top = std::make_shared<ZEVOTopViewController>();
  ASSERT_TRUE(top->tabBarItem());
  EXPECT_EQ(top->tabBarItem()->title(), "热点");
  EXPECT_TRUE(top->tabBarItem()->image());
  EXPECT_TRUE(top->tabBarItem()->selectedImage());
  EXPECT_NE(top->tabBarItem()->image(), top->tabBarItem()->selectedImage());

  // As the second tab of the root, between the home and the live placeholders.
  registerTabRootPlaceholders();
  auto tabs = std::make_shared<ZEVOTabBarController>();
  tabs->setViewControllers({ZEVO_AppDelegate::viewControllerEmbedInNaviController(
                                ui::ClassRegistry::makeController("MasterViewController")),
                            ZEVO_AppDelegate::viewControllerEmbedInNaviController(top),
                            ZEVO_AppDelegate::viewControllerEmbedInNaviController(
                                ui::ClassRegistry::makeController("ZEVOLiveViewController"))});
  // Index 1 is the hot tab. It must be selected before finish() for its view to be on screen in
  // the checks below.
  tabs->setSelectedIndex(1);
  window()->setRootViewController(tabs);
  finish();

  EXPECT_EQ(top->view()->backgroundColor(), ui::Color::rgba(0.882, 0.882, 0.882, 1.0));
  EXPECT_EQ(top->navigationItem()->rightBarButtonItems().size(), 3u);
  EXPECT_TRUE(top->navigationItem()->leftBarButtonItem());
  ASSERT_TRUE(top->devTagLabel());
  EXPECT_TRUE(zt::isShown(*top->devTagLabel()));
  EXPECT_EQ(zt::textOf(*top->devTagLabel()), "正在努力开发中..");

  // Without ZEVO_SNAPSHOT_DIR the picture goes to a temporary folder, so the test needs no setup.
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-shell-snapshots");
  fs::create_directories(folder);
  const auto picture = render::snapshotScreen(2);
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.writePng(folder / "shell-hot-tab.png"));

  // Showing it again keeps the one note.
  tabs->setSelectedIndex(0);
  finish();
  tabs->setSelectedIndex(1);
  finish();
  // Counts every label in the view, so another label on this screen would fail here as well.
  EXPECT_EQ(zt::findAllOf<ui::Label>(top->view()).size(), 1u);
}

}  // namespace
}  // namespace sht
