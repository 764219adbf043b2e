#include "tests/src/live/LiveFixture.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace lt {

void LiveFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  server = std::make_unique<standin::StandinServer>(standin::Settings{"live-app", "live-secret", "|"},
                                                    std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  // Port 0 asks the system for a free port, so baseUrl() is read after the start.
  ASSERT_TRUE(server->start(0).ok());
  ZEVO_API::resetService();
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  DataCenter::resetSharedDataCenter();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI("live-app", "live-device", "live-secret", "4", "1", "ch-1", "zevo", "token-1");
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
  fnd::UserDefaults::standard().setString("ZEVO4G_img", server->baseUrl() + "/");
}

void LiveFixture::TearDown() {
  if (window()) window()->setRootViewController(nullptr);
  // Pending requests are cancelled while the server they talk to still exists.
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  server.reset();
  zt::UiTest::TearDown();
}

std::vector<standin::JournalEntry> LiveFixture::calls(const std::string& f) const {
  std::vector<standin::JournalEntry> out;
  // Keeps the journal's order, so the last entry is the latest call.
  for (const auto& entry : server->journal().entries())
    if (entry.f == f) out.push_back(entry);
  return out;
}

void LiveFixture::answerOnce(const std::string& f, fnd::Json reply) {
  server->faults().add(
      {.f = f, .handler = [reply](const standin::ServiceCall&, standin::ServerState&) { return reply; }});
}

void LiveFixture::waitForReplies() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  // Queued one at a time or sent at once, a request leaves its list after its blocks ran.
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }, 10));
  // Lets work that the blocks themselves started run before the test looks.
  settle();
}

}  // namespace lt
