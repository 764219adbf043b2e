#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace lt {

// The stand-in with its sample content, the manual clock, and a fresh service client and data
// centre pointing at it, with the service and image bases set as the device log-in sets them.
class LiveFixture : public zt::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The calls of the service function, oldest first.
  std::vector<standin::JournalEntry> calls(const std::string& f) const;
  // Answers the next call of the function with the reply instead of the data folder's.
  void answerOnce(const std::string& f, fnd::Json reply);
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();

  std::unique_ptr<standin::StandinServer> server;
};

}  // namespace lt
