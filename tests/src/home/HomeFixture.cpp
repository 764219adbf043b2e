#include "tests/src/home/HomeFixture.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace ht {

namespace {

// The server is started with this identity and each test signs in with it, so both must use the
// same values.
const zt::StandinClient kClient{.appId = "home-app", .secret = "home-secret", .device = "home-device"};

}  // namespace

std::unique_ptr<standin::StandinServer> HomeFixture::server;

void HomeFixture::SetUpTestSuite() {
  server = zt::startStandin(kClient);
}

void HomeFixture::TearDownTestSuite() {
  server.reset();
}

void HomeFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  // One request at a time, as the client runs.
  zt::resetServiceClient(true);
  ui::AlertView::reset();
  ASSERT_TRUE(server && server->running());
  // The server outlives a single test, so an update offer stored by one would otherwise be met by
  // the next.
  server->state().with([](fnd::Json& store) { store.erase("update"); });
  zt::signInto(*server, kClient);
  auto config = fnd::plist::readFile(zt::builtBundle() / "config.plist");
  ASSERT_TRUE(config.ok());
  (*config)["appstoreurl"] = "https://store.zevo.invalid/apps/zevo";
  (*config)["updatehosts"] = fnd::Json::array({"store.zevo.invalid", "update.zevo.invalid"});
  // Has to be in place before a screen is shown, because update addresses are judged by these
  // hosts.
  DataCenter::sharedDataCenter().setConfigDic(*config);

  registerAirPortPlaceholders();
  registerHomeScreens();
  // The news list the categories of news products lay over their pages.
  registerChannelClasses();
  VCAirPort::install();
}

void HomeFixture::TearDown() {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  if (auto w = window())
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(w)) hud->removeFromSuperview();
  ui::AlertView::reset();
  // The window and `stack` both hold the navigation controller; the home screen can only go once
  // both have let go.
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  settle();
  zt::resetServiceClient(false);
  ui::Application::shared().setDelegate(nullptr);
  zt::UiTest::TearDown();
}

// Goes through the class registry, so registerHomeScreens() must have run first.
std::shared_ptr<MasterViewController> HomeFixture::showHome() {
  auto home = std::dynamic_pointer_cast<MasterViewController>(
      ui::ClassRegistry::makeController("MasterViewController"));
  stack = ui::make<rotateNaviViewController>(home);
  window()->setRootViewController(stack);
  settle();
  return home;
}

void HomeFixture::waitForReplies() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  // An empty queue means the replies are in; the settle() after it lets the screen catch up with
  // them.
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty(); }, 10));
  settle();
}

std::vector<std::string> HomeFixture::calledFunctions() {
  std::vector<std::string> out;
  for (const auto& entry : server->journal().entries())
    if (!entry.ac.empty()) out.push_back(entry.f);
  return out;
}

int HomeFixture::homeRequests() {
  int n = 0;
  for (const auto& f : calledFunctions()) n += f == "getIndex_v2";
  return n;
}

std::shared_ptr<ZEVO_AppDelegate> HomeFixture::installDelegate(int status) {
  auto delegate = ZEVO_AppDelegate::make();
  delegate->setCurrentStatus(status);
  ui::Application::shared().setDelegate(delegate);
  return delegate;
}

}  // namespace ht
