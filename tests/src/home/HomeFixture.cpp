#include "tests/src/home/HomeFixture.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace ht {

namespace {

constexpr const char* kAppId = "home-app";
constexpr const char* kSecret = "home-secret";

// One request at a time, as the client runs.
void resetManager() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(true);
}

}  // namespace

std::unique_ptr<standin::StandinServer> HomeFixture::server;

void HomeFixture::SetUpTestSuite() {
  server = std::make_unique<standin::StandinServer>(
      standin::Settings{kAppId, kSecret, "|"}, std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void HomeFixture::TearDownTestSuite() {
  server.reset();
}

void HomeFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  ZEVO_API::resetService();
  resetManager();
  DataCenter::resetSharedDataCenter();
  ui::AlertView::reset();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  server->state().with([](fnd::Json& store) { store.erase("update"); });
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI(kAppId, "home-device", kSecret, "4", "1", "ch-1", "zevo", "token-1");
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
  fnd::UserDefaults::standard().setString("ZEVO4G_img", server->baseUrl() + "/");
  auto config = fnd::plist::readFile(zt::builtBundle() / "config.plist");
  ASSERT_TRUE(config.ok());
  (*config)["appstoreurl"] = "https://store.zevo.invalid/apps/zevo";
  (*config)["updatehosts"] = fnd::Json::array({"store.zevo.invalid", "update.zevo.invalid"});
  DataCenter::sharedDataCenter().setConfigDic(*config);

  registerAirPortPlaceholders();
  registerHomeScreens();
  VCAirPort::install();
}

void HomeFixture::TearDown() {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  if (auto w = window())
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(w)) hud->removeFromSuperview();
  ui::AlertView::reset();
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  settle();
  resetManager();
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  ui::Application::shared().setDelegate(nullptr);
  zt::UiTest::TearDown();
}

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
