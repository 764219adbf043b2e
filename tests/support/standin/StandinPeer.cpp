#include "tests/support/standin/StandinPeer.hpp"

#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace zt {

std::unique_ptr<standin::StandinServer> startStandin(const StandinClient& client) {
  auto server = std::make_unique<standin::StandinServer>(standin::Settings{client.appId, client.secret, "|", client.wechatAppId,
                                                                           client.wechatSecret, client.wechatPartnerId},
                                                         std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  const bool started = server->start(0).ok();
  EXPECT_TRUE(started) << "the stand-in did not start";
  // The caller gets null and not a server that isn't listening; SetUp stops on it before using it.
  if (!started) server.reset();
  return server;
}

void resetRequestManager(bool oneByOne) {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(oneByOne);
}

void resetServiceClient(bool oneByOne) {
  ZEVO_API::resetService();
  resetRequestManager(oneByOne);
  DataCenter::resetSharedDataCenter();
}

void signInto(standin::StandinServer& server, const StandinClient& client) {
  server.faults().clear();
  server.journal().clear();
  ZEVO_API::setTestDomain(server.baseUrl());
  ZEVO_API::initAPI(client.appId, client.device, client.secret, "4", "1", "ch-1", client.pcode, client.token);
  fnd::UserDefaults::standard().setString("ZEVO4G", server.baseUrl() + "/cpms");
  // Without imageBase the stored value is left as it is, not cleared.
  if (client.imageBase) fnd::UserDefaults::standard().setString("ZEVO4G_img", server.baseUrl() + "/");
}

// Refused calls are included, because the journal records them too.
std::vector<standin::JournalEntry> callsOf(standin::StandinServer& server, const std::string& f) {
  std::vector<standin::JournalEntry> out;
  for (const auto& entry : server.journal().entries())
    if (entry.f == f) out.push_back(entry);
  return out;
}

void answerOnce(standin::StandinServer& server, const std::string& f, fnd::Json reply) {
  server.faults().add(
      {.f = f, .handler = [reply](const standin::ServiceCall&, standin::ServerState&) { return reply; }});
}

bool requestsAnswered() {
  // Queued one at a time or sent at once, a request leaves its list after its blocks ran.
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  return manager.requestColection().empty() && manager.cacheRequests().empty();
}

void StandinTest::SetUp() {
  UiTest::SetUp();
  useManualClock();
  server = startStandin(client_);
  ASSERT_TRUE(server);
  // Resetting comes before signing in; the other way round it would drop the client that signInto
  // had just set up.
  resetServiceClient(false);
  signInto(*server, client_);
}

void StandinTest::TearDown() {
  // The screens go first, then the requests, and the server last, so nothing is still asking when
  // it disappears.
  if (window()) window()->setRootViewController(nullptr);
  resetServiceClient(false);
  server.reset();
  UiTest::TearDown();
}

void StandinTest::waitForReplies() {
  // Ten seconds is twice the limit resetRequestManager sets for a request.
  EXPECT_TRUE(runUntil(requestsAnswered, 10));
  settle();
}

}  // namespace zt
