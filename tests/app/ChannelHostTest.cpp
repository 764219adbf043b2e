// The client started as the host starts it, against the stand-in: the home tab's channel item
// opens the channel grid with the stand-in's icons and names, and a tap on an icon opens that
// channel's category page; the news channel's filter shows its filter result list.
#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/channel/ZXZiXunViewController.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/channel/channelViewController.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "tests/app/HostFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class ChannelHostTest : public zt::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    startHost([] {
      registerHomeScreens();
      registerDetailScreens();
      registerChannelClasses();
    });
  }
  bool settled(const std::shared_ptr<ui::NavigationController>& stack, std::size_t depth) {
    return runUntil([&] { return stack->viewControllers().size() == depth && !stillMoving(); });
  }
  void snapshot(const std::string& name) { HostFixture::snapshot(name, "zevo-channel-host"); }
  // The home tab's "pindao" item tapped once start-up settled: the channel grid, shown.
  void openChannels() {
    auto window = ui::Application::shared().keyWindow();
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController());
    ASSERT_TRUE(tabs);
    homeStack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(homeStack);
    auto home = homeStack->viewControllers().front();
    ASSERT_TRUE(idle());
    std::shared_ptr<ui::BarButtonItem> item;
    for (const auto& candidate : home->navigationItem()->rightBarButtonItems())
      if (candidate->image() == ui::Image::named("pindao")) item = candidate;
    ASSERT_TRUE(item);
    ASSERT_TRUE(zt::tap(item->view()));
    ASSERT_TRUE(settled(homeStack, 2));
    channels = std::dynamic_pointer_cast<channelViewController>(homeStack->topViewController());
    ASSERT_TRUE(channels);
    ASSERT_TRUE(runUntil([&] { return channels->grid() != nullptr; }, 10));
  }

  std::shared_ptr<ui::NavigationController> homeStack;
  std::shared_ptr<channelViewController> channels;
};

TEST_F(ChannelHostTest, FromTheHomeTabsChannelItemToAChannelsCategoryPage) {
  ASSERT_NO_FATAL_FAILURE(openChannels());
  EXPECT_EQ(channels->title(), "频道");
  ASSERT_TRUE(picturesIn(channels->grid()));
  EXPECT_TRUE(zt::isShown(*zt::findText(channels->grid(), "纪录片")));
  snapshot("channel-host-grid.png");

  // The documentaries' icon: its page of programmes.
  ASSERT_TRUE(zt::tap(zt::findText(channels->grid(), "纪录片")));
  ASSERT_TRUE(settled(homeStack, 3));
  auto page = std::dynamic_pointer_cast<MasterCategoryViewController>(homeStack->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "纪录片");
  EXPECT_EQ(page->requestPath(), "/clt4/4G/mx7roct/fl/jlp/index.json");
  ASSERT_TRUE(idle());
  ASSERT_TRUE(runUntil([&] { return zt::findText(page->view(), "大河之源") != nullptr; }, 10)) << zt::dump(page->view());
  ASSERT_TRUE(picturesIn(page->view()));
  snapshot("channel-host-category.png");
}

// The news channel: its filter button opens the menu, a pick there lays the filter result list
// with the stand-in's pictures over the page, dragging past its end loads the next page, and
// "清除筛选" takes it away again.
TEST_F(ChannelHostTest, NewsChannelFilterShowsItsResultList) {
  ASSERT_NO_FATAL_FAILURE(openChannels());
  ASSERT_TRUE(zt::tap(zt::findText(channels->grid(), "资讯")));
  ASSERT_TRUE(settled(homeStack, 3));
  auto news = std::dynamic_pointer_cast<MasterCategoryViewController>(homeStack->topViewController());
  ASSERT_TRUE(news);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(runUntil([&] { return !news->navigationItem()->rightBarButtonItems().empty(); }, 10));
  ASSERT_TRUE(zt::tap(news->navigationItem()->rightBarButtonItems().front()->customView()));
  ASSERT_TRUE(idle());
  ASSERT_TRUE(news->menuView());
  ASSERT_TRUE(zt::tap(zt::findText(news->menuView(), "综艺")));
  ASSERT_TRUE(idle());
  auto list = std::dynamic_pointer_cast<ZXZiXunViewController>(news->scVC());
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->dataArr().size() == 21; }, 10));
  // The menu closed by a tap beside it.
  news->allClear();
  ASSERT_TRUE(runUntil([&] { return !news->screeView()->superview(); }, 10));
  ASSERT_TRUE(idle());
  ASSERT_TRUE(picturesIn(list->view()));
  EXPECT_EQ(list->dataArr().front()->title(), "欢乐周末 第45期");
  list->AnotherTableView()->layoutIfNeeded();
  auto first = zt::findText(list->view(), "欢乐周末 第45期");
  ASSERT_TRUE(first) << zt::dump(list->view());
  EXPECT_TRUE(zt::isShown(*first));
  snapshot("channel-host-news-filter.png");

  const auto& table = list->AnotherTableView();
  const double visible = table->frame().height();
  table->setContentOffset({0, std::max(0.0, table->contentSize().height - visible)}, false);
  // In the middle of the list: its bottom lies under the tab bar.
  zt::dragAndRelease(table, {100, visible / 2}, {100, visible / 2 - 150});
  ASSERT_TRUE(runUntil([&] { return list->dataArr().size() == 42; }, 10));

  ASSERT_TRUE(zt::tap(list->clearBtn()));
  ASSERT_TRUE(idle());
  EXPECT_FALSE(list->view()->superview());
}

}  // namespace
