#include "tests/src/library/LibraryFixture.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace libt {

namespace {

constexpr const char* kLibraryAppId = "library-app";
constexpr const char* kLibrarySecret = "library-secret";

void resetLibraryManager(bool oneByOne) {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(oneByOne);
}

int g_libraryTokens = 0;

}  // namespace

std::unique_ptr<standin::StandinServer> LibraryFixture::server;

void LibraryFixture::SetUpTestSuite() {
  server =
      std::make_unique<standin::StandinServer>(standin::Settings{kLibraryAppId, kLibrarySecret, "|"},
                                               std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void LibraryFixture::TearDownTestSuite() {
  server.reset();
}

void LibraryFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  ZEVO_API::resetService();
  resetLibraryManager(true);
  DataCenter::resetSharedDataCenter();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI(kLibraryAppId, "library-device", kLibrarySecret, "4", "1", "ch-1", "4",
                    "library-token-" + std::to_string(++g_libraryTokens));
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
}

void LibraryFixture::TearDown() {
  resetLibraryManager(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  zt::UiTest::TearDown();
}

void LibraryFixture::waitUntilIdle() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  EXPECT_TRUE(
      runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }));
  settle();
}

std::vector<standin::JournalEntry> LibraryFixture::calls(const std::string& f) const {
  std::vector<standin::JournalEntry> out;
  for (auto& entry : server->journal().entries())
    if (entry.f == f) out.push_back(entry);
  return out;
}

std::string LibraryFixture::windowHudText() const {
  auto huds = ui::ProgressHUD::allHUDsForView(window());
  return huds.empty() ? "" : huds.back()->labelText();
}

}  // namespace libt
