#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace zt {

// Who the client is to the stand-in: the application id and secret the stand-in checks the
// signatures with, and the device, product code and token the service client sends.
struct StandinClient {
  std::string appId;
  std::string secret;
  std::string device;
  std::string pcode = "zevo";
  std::string token = "token-1";
  // Whether the image base is set beside the service base, as the device log-in sets both.
  bool imageBase = true;
  // The WeChat application and the service's partner identifier the stand-in knows (none
  // unless given).
  std::string wechatAppId{};
  std::string wechatSecret{};
  std::string wechatPartnerId{};
};

// A stand-in on a free loopback port serving tools/standin/data, checking the client's
// signatures; null (and a failed test) when it cannot start.
std::unique_ptr<standin::StandinServer> startStandin(const StandinClient& client);

// Cancels every request, waits 5 s at most for each, and runs them one at a time or all at once.
void resetRequestManager(bool oneByOne);

// No service client, no request, a fresh data centre; the request manager as resetRequestManager
// leaves it.
void resetServiceClient(bool oneByOne);

// A clean stand-in (no faults planned, an empty journal), and a new service client that signs
// as `client` for it, with the service base (and the image base) set as the device log-in sets
// them.
void signInto(standin::StandinServer& server, const StandinClient& client);

// The calls of the service function that reached the stand-in, oldest first.
std::vector<standin::JournalEntry> callsOf(standin::StandinServer& server, const std::string& f);

// Answers the next call of the service function with `reply` instead of the data folder's.
void answerOnce(standin::StandinServer& server, const std::string& f, fnd::Json reply);

// Whether every request sent so far was answered and its blocks ran.
bool requestsAnswered();

// A test of its own stand-in: a fresh one for each test, the manual clock, and a service client
// and data centre signing for it.
class StandinTest : public UiTest {
 protected:
  explicit StandinTest(StandinClient client) : client_(std::move(client)) {}
  void SetUp() override;
  void TearDown() override;

  // The calls of the service function, oldest first.
  std::vector<standin::JournalEntry> calls(const std::string& f) const { return callsOf(*server, f); }
  // Answers the next call of the function with the reply instead of the data folder's.
  void answerOnce(const std::string& f, fnd::Json reply) { zt::answerOnce(*server, f, std::move(reply)); }
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();

  std::unique_ptr<standin::StandinServer> server;

 private:
  StandinClient client_;
};

}  // namespace zt
