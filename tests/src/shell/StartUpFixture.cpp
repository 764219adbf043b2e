/*
 * Runs start-up tests against one loopback server per suite and gives each test the state of a
 * newly started process. SetUp clears what the last test left in the server, then restartProcess()
 * drops the singletons' state and points a new data centre at the server. A test then sets the
 * log-in reply, calls launch() and reads the outcome from the delegate, the defaults or the
 * server's journal.
 */
#include "tests/src/shell/StartUpFixture.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace sht {

std::unique_ptr<standin::StandinServer> StartUpFixture::server;

void StartUpFixture::SetUpTestSuite() {
  auto settings = standin::Settings::load(zt::builtBundle() / "config.plist");
  ASSERT_TRUE(settings.ok());
  server = std::make_unique<standin::StandinServer>(
      *settings, std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void StartUpFixture::TearDownTestSuite() {
  server.reset();
}

void StartUpFixture::SetUp() {
  zt::UiTest::SetUp();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  // Other entries of the store, such as accounts, stay for the suite's later tests.
  server->state().with([](fnd::Json& store) { store.erase("deviceLogin"); });
  restartProcess();
}

void StartUpFixture::TearDown() {
  restartProcess();
  zt::UiTest::TearDown();
}

// Requests are cancelled before the services behind them are reset. The configuration goes in
// last, because resetSharedDataCenter() would discard it. The defaults are reloaded, not cleared,
// so stored values carry over as after a real restart.
void StartUpFixture::restartProcess() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  ui::Application::shared().reset();
  ui::AlertView::reset();
  fnd::UserDefaults::standard().reload();
  if (server) {
    auto config = fnd::plist::readFile(zt::builtBundle() / "config.plist");
    ASSERT_TRUE(config.ok());
    (*config)["netserver"] = netserver();
    (*config)["defaultimghost"] = kDefaultImageBase;
    DataCenter::sharedDataCenter().setConfigDic(*config);
  }
}

void StartUpFixture::answerDeviceLogin(const fnd::Json& options) {
  server->state().with([&](fnd::Json& store) { store["deviceLogin"] = options; });
}

std::vector<std::string> StartUpFixture::calledFunctions() {
  std::vector<std::string> out;
  for (const auto& entry : server->journal().entries()) out.push_back(entry.f);
  return out;
}

std::shared_ptr<ZEVO_AppDelegate> StartUpFixture::launch() {
  auto delegate = ZEVO_AppDelegate::make();
  ui::Application::shared().setDelegate(delegate);
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(ui::Application::shared().launch());
  settle();
  return delegate;
}

std::vector<std::string> tabTitles(const ZEVO_AppDelegate& delegate) {
  std::vector<std::string> titles;
  auto root = std::dynamic_pointer_cast<ZEVOTabBarController>(delegate.window()->rootViewController());
  if (!root) return titles;
  for (const auto& item : root->tabBar()->items()) titles.push_back(item->title());
  return titles;
}

}  // namespace sht
