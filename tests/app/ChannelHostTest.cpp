// The client started as the host starts it, against the stand-in: the home tab's channel item
// opens the channel grid with the stand-in's icons and names, and a tap on an icon opens that
// channel's category page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/channel/channelViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "tests/app/StandinBundle.hpp"
#include "tests/support/AppTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

class ChannelHostTest : public zt::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    fs::path bundle = zt::startStandinWithBundle(server_);
    ASSERT_FALSE(bundle.empty());
    useBundle(bundle);
    reset();
    registerHomeScreens();
    registerDetailScreens();
    registerChannelClasses();
    media::Player::configure({DownLoadManager::rootDirectory(), true, false});
    ui::Application& app = ui::Application::shared();
    app.setDelegate(makeAppDelegate());
    ASSERT_TRUE(app.launch());
    fnd::NotificationCenter::defaultCenter().post(fnd::Reachability::kReachabilityChangedNotification,
                                                  fnd::Reachability::status());
  }
  void TearDown() override {
    reset();
    media::Player::configure({});
    server_.reset();
    AppTest::TearDown();
  }
  static void reset() {
    if (auto window = ui::Application::shared().keyWindow()) window->setRootViewController(nullptr);
    ZEVO_DataManager::sharedDataManager().cancelAllRequest();
    ZEVO_DataManager::sharedDataManager().setTimeOut(5);
    ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(false);
    ZEVO_API::resetService();
    DataCenter::resetSharedDataCenter();
    ui::Application::shared().reset();
    ui::AlertView::reset();
    media::AudioSession::shared().reset();
  }
  bool idle() {
    const auto& manager = ZEVO_DataManager::sharedDataManager();
    return runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); },
                    10);
  }
  bool settled(const std::shared_ptr<ui::NavigationController>& stack, std::size_t depth) {
    return runUntil([&] {
      return stack->viewControllers().size() == depth && ui::NavigationController::runningTransitionCount() == 0;
    });
  }
  bool picturesIn(const ui::ViewRef& in) {
    return runUntil(
        [&] {
          for (const auto& v : zt::findAllOf<ui::ImageView>(in))
            if (!v->imageURL().empty() && !v->image()) return false;
          return true;
        },
        10);
  }
  void snapshot(const std::string& name) {
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-channel-host");
    fs::create_directories(folder);
    ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / name));
  }

  std::unique_ptr<standin::StandinServer> server_;
};

TEST_F(ChannelHostTest, FromTheHomeTabsChannelItemToAChannelsCategoryPage) {
  auto window = ui::Application::shared().keyWindow();
  auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController());
  ASSERT_TRUE(tabs);
  auto homeStack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
  ASSERT_TRUE(homeStack);
  auto home = homeStack->viewControllers().front();
  ASSERT_TRUE(idle());

  std::shared_ptr<ui::BarButtonItem> item;
  for (const auto& candidate : home->navigationItem()->rightBarButtonItems())
    if (candidate->image() == ui::Image::named("pindao")) item = candidate;
  ASSERT_TRUE(item);
  ASSERT_TRUE(zt::tap(item->view()));
  ASSERT_TRUE(settled(homeStack, 2));
  auto channels = std::dynamic_pointer_cast<channelViewController>(homeStack->topViewController());
  ASSERT_TRUE(channels);
  EXPECT_EQ(channels->title(), "频道");
  ASSERT_TRUE(runUntil([&] { return channels->grid() != nullptr; }, 10));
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

}  // namespace
