// The client started as the host starts it, against the stand-in: the home page's activity
// picture opens the activity's web page, whose title and text come from the stand-in.
#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/MasterView.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/live/JingCaiChildViewController.hpp"
#include "src/live/LiveScreens.hpp"
#include "tests/app/HostFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Starts the client with its home, detail and live screens and follows one banner item to the page
// it opens. The test finds the banner's section in the loaded collection, scrolls it into view,
// swipes to the next picture and taps it, then checks the screen pushed on the home tab's stack.
// Each step waits for loading or movement to end, because the hit tests and taps act on whatever
// lies at a point at that moment.
class ActivityHostTest : public zt::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    startHost([] {
      registerHomeScreens();
      registerDetailScreens();
      registerLiveScreens();
    });
  }
};

TEST_F(ActivityHostTest, TheHomePagesActivityItemOpensItsPage) {
  auto window = ui::Application::shared().keyWindow();
  auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController());
  ASSERT_TRUE(tabs);
  auto homeStack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
  ASSERT_TRUE(homeStack);
  auto home = std::dynamic_pointer_cast<MasterViewController>(homeStack->viewControllers().front());
  ASSERT_TRUE(home);
  ASSERT_TRUE(idle());
  auto collection = home->masterView()->collectionView();
  ASSERT_TRUE(runUntil([&] { return collection->numberOfSections() > 1; }, 10));

  // The advertising banner: swiped on to its second picture, which is tapped.
  int section = -1;
  // The first section with area code 74 ends the loop. If there is none, the index stays -1 and
  // the assertion stops the test before an index path is built from it.
  for (int s = 0; s < collection->numberOfSections() && section < 0; ++s)
    if (home->masterView()->tableDataSource()->areaCodeAt(s) == 74) section = s;
  ASSERT_GE(section, 0);
  auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath({section, 0});
  ASSERT_TRUE(place);
  // Leaves 80 points above the banner: an item at y = 600 gives offset 520. The layout pass must
  // follow before the cell is asked for.
  collection->setContentOffset({0, place->frame.origin.y - 80});
  collection->layoutIfNeeded();
  auto banner = std::dynamic_pointer_cast<GuangGaoCell>(collection->cellForItemAtIndexPath({section, 0}));
  ASSERT_TRUE(banner);
  ASSERT_TRUE(picturesIn(banner, "tujian.png"));
  // The network notice goes by itself before the user touches the screen.
  ASSERT_TRUE(runUntil([&] { return zt::find<ui::ProgressHUD>(window) == nullptr; }, 10));
  // Window coordinates, worked out after the scroll, so the hit tests and the final tap aim at the
  // same spot.
  const ui::Point middle =
      banner->convertPoint({banner->bounds().size.width / 2, banner->bounds().size.height / 2}, nullptr);
  // Answers the URL of the picture that would take the touch, or an empty string if another kind
  // of view is in front, which fails the checks below.
  auto shown = [&] {
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(window->hitTest(middle));
    return picture ? picture->imageURL() : std::string();
  };
  ASSERT_TRUE(shown().ends_with("/images/wide1.png")) << shown();
  const double width = banner->bounds().size.width;
  // Leftwards over 60% of the width: at 375 points, from x = 300 to x = 75.
  zt::drag(banner, {width * 0.8, 20}, {width * 0.2, 20});
  auto pages = zt::find<ui::ScrollView>(banner);
  ASSERT_TRUE(pages);
  ASSERT_TRUE(zt::settle(pages));
  ASSERT_TRUE(shown().ends_with("/images/activity2.png")) << shown();
  ASSERT_TRUE(picturesIn(banner, "tujian.png"));
  snapshot("activity-host-home.png", "zevo-activity-host");
  zt::tapAt(*window, middle);
  // Two controllers are the home screen and the pushed page.
  ASSERT_TRUE(runUntil([&] { return homeStack->viewControllers().size() == 2 && !stillMoving(); }));

  auto page = std::dynamic_pointer_cast<JingCaiChildViewController>(homeStack->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "直播间点赞赢好礼");
  EXPECT_EQ(page->strUrl(), server_->baseUrl() + "/activity/dianzan.html");
  ASSERT_TRUE(runUntil([&] { return !page->webView()->pageLabels().empty(); }, 10));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(zt::isShown(*page->webView()->titleLabel()));
  EXPECT_EQ(page->webView()->titleLabel()->text(), "直播间点赞赢好礼");
  // Searched in the page's own view, so the same words on the home screen cannot satisfy it.
  auto rules = zt::findText(page->view(), "活动规则");
  ASSERT_TRUE(rules);
  EXPECT_TRUE(zt::isShown(*rules));
  snapshot("activity-host-page.png", "zevo-activity-host");
}

}  // namespace
