#include "tests/src/commerce/ShopFixture.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace shopt {

namespace {

constexpr const char* kShopAppId = "shop-app";
constexpr const char* kShopSecret = "shop-secret";

void resetShopManager(bool oneByOne) {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(oneByOne);
}

int g_shopTokens = 0;

}  // namespace

std::unique_ptr<standin::StandinServer> ShopFixture::server;

void ShopFixture::SetUpTestSuite() {
  server = std::make_unique<standin::StandinServer>(standin::Settings{kShopAppId, kShopSecret, "|"},
                                                    std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void ShopFixture::TearDownTestSuite() {
  server.reset();
}

void ShopFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  ZEVO_API::resetService();
  resetShopManager(true);
  DataCenter::resetSharedDataCenter();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI(kShopAppId, "shop-device", kShopSecret, "4", "1", "ch-1", "4",
                    "shop-token-" + std::to_string(++g_shopTokens));
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
}

void ShopFixture::TearDown() {
  resetShopManager(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  zt::UiTest::TearDown();
}

void ShopFixture::waitUntilIdle() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  EXPECT_TRUE(
      runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }));
  settle();
}

std::vector<standin::JournalEntry> ShopFixture::calls(const std::string& f) const {
  std::vector<standin::JournalEntry> out;
  for (auto& entry : server->journal().entries())
    if (entry.f == f) out.push_back(entry);
  return out;
}

std::vector<std::string> ShopFixture::functions() const {
  std::vector<std::string> out;
  for (auto& entry : server->journal().entries()) out.push_back(entry.f);
  return out;
}

std::string ShopFixture::windowHudText() const {
  auto huds = ui::ProgressHUD::allHUDsForView(window());
  return huds.empty() ? "" : huds.back()->labelText();
}

void ShopFixture::answer(const std::string& f, const std::string& body) {
  server->faults().add({.f = f, .body = body});
}

}  // namespace shopt
