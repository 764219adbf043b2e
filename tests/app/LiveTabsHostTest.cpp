// The client started as the host starts it, against the stand-in and the real media engine: a
// live channel of the home page with its programme list, replay, reminder and talk, and a
// flash-sale channel of the live tab with each item of its activity bar.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TextView.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/detail/RFRecomment.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/live/ProgramView.hpp"
#include "src/live/QiangGouView.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "tests/app/DetailHostFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class LiveTabsHostTest : public zt::DetailHostFixture {
 protected:
  void SetUp() override {
    DetailHostFixture::SetUp();
    startHost([] {
      registerHomeScreens();
      registerDetailScreens();
      registerLiveScreens();
    });
  }
  void tapWhenStill(const ui::ViewRef& view) {
    ASSERT_TRUE(runUntil([] { return !stillMoving(); }, 5));
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    fnd::RunLoop::main().runFor(0.05);
    ASSERT_TRUE(view);
    ASSERT_TRUE(zt::tap(view));
    ASSERT_TRUE(idle());
    fnd::RunLoop::main().runFor(0.05);
  }
};

TEST_F(LiveTabsHostTest, AChannelOfTheHomePageThroughItsLiveTabs) {
  auto home = loadedHome();
  ASSERT_TRUE(home);
  // The channel "南海卫视" of the home page's channel row.
  tapHomeItem(*home, 65, "liveId", "lv202");
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  ASSERT_TRUE(idle());
  ASSERT_TRUE(screen->segControl());
  EXPECT_EQ(screen->segControl()->titles(), (std::vector<std::string>{"节目", "说说"}));
  auto list = screen->programView();
  ASSERT_TRUE(list);
  EXPECT_FALSE(screen->tabBar());

  // Yesterday, and one of its programmes as a replay.
  tapWhenStill(list->dayButton(0));
  EXPECT_EQ(list->dateType(), 0);
  ASSERT_TRUE(runUntil([&] { return zt::findButton(list, "回看") != nullptr; }, 5));
  tapWhenStill(zt::findButton(list, "回看"));
  ASSERT_TRUE(runUntil([&] { return screen->videoTicket()->playtype() == 2; }, 10));
  EXPECT_EQ(screen->videoTicket()->clickProgram(), "2");
  EXPECT_EQ(screen->programView(), list) << "the tabs stay";
  EXPECT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));

  // Tomorrow, and a reminder of its first programme.
  tapWhenStill(list->dayButton(2));
  ASSERT_TRUE(runUntil([&] { return zt::findButton(list, "提醒") != nullptr; }, 5));
  tapWhenStill(zt::findButton(list, "提醒"));
  ASSERT_EQ(ui::Application::shared().scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(ui::Application::shared().scheduledLocalNotifications().front()->userInfo["liveId"], "lv202");

  // The talk: read, then write.
  tapWhenStill(screen->segControl()->items()[1]);
  auto talk = screen->rfcommentView();
  ASSERT_TRUE(talk);
  ASSERT_TRUE(runUntil([&] { return !talk->commentArray.empty(); }, 5));
  tapWhenStill(talk->tf_content());
  zt::type(talk->tf_content(), "今晚的节目真好看\n");
  ASSERT_TRUE(idle());
  ASSERT_FALSE(talk->commentArray.empty());
  EXPECT_EQ(talk->commentArray.front()->commentText(), "今晚的节目真好看");
  snapshot("live-tabs-host-talk.png", "zevo-live-tabs");
}

TEST_F(LiveTabsHostTest, EachItemOfAFlashSaleChannelsBar) {
  ASSERT_TRUE(loadedHome());
  // The live tab, and the flash-sale channel on its first page.
  auto root = std::dynamic_pointer_cast<ui::TabBarController>(
      ui::Application::shared().keyWindow()->rootViewController());
  ASSERT_TRUE(root);
  tapWhenStill(root->tabBar()->buttonAt(1));
  stack_ = std::dynamic_pointer_cast<ui::NavigationController>(root->selectedViewController());
  ASSERT_TRUE(stack_);
  const std::string channel = "正在直播：午间特卖：好物直播间";
  ASSERT_TRUE(runUntil([&] { return zt::findText(stack_->view(), channel) != nullptr; }, 10));
  ASSERT_TRUE(idle());
  // The row's button lies over its text: the tap lands where the text is.
  auto text = zt::findText(stack_->view(), channel);
  zt::tapAt(*text->window(), text->convertPoint(text->bounds().center(), nullptr));
  ASSERT_TRUE(runUntil([&] { return detailOnTop() != nullptr; }, 5));
  auto screen = detailOnTop();
  ASSERT_TRUE(runUntil([&] { return screen->tabBar() != nullptr; }, 10));
  ASSERT_TRUE(idle());
  ASSERT_TRUE(runUntil([&] { return screen->currentActivityInfo() != nullptr; }, 10));
  auto bar = screen->tabBar();

  // Rules, goods: they open over the tabs.
  for (int index : {1, 3}) {
    SCOPED_TRACE(index);
    tapWhenStill(bar->buttonAt(index));
    EXPECT_EQ(bar->selectedIndex(), index);
    ASSERT_TRUE(screen->otherTabVcContainer());
    EXPECT_TRUE(screen->otherTabVcContainer()->superview());
  }
  snapshot("live-tabs-host-goods.png", "zevo-live-tabs");
  // Coupons and records of a new user: the log-in screen, then back.
  for (int index : {2, 4}) {
    SCOPED_TRACE(index);
    tapWhenStill(bar->buttonAt(index));
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }, 5));
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(presented->topViewController()));
    EXPECT_EQ(bar->selectedIndex(), 3);
    screen->dismissViewController(false);
    ASSERT_TRUE(runUntil([&] { return !screen->presentedViewController() && !stillMoving(); }, 5));
  }
  // The flash sale again.
  tapWhenStill(bar->buttonAt(0));
  EXPECT_FALSE(screen->otherTabVcContainer()->superview());
  EXPECT_TRUE(zt::isShown(*screen->qianggouView()));
}

}  // namespace
