#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/NavigationController.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace ct {

// The stand-in with its sample content, the manual clock, a fresh service client and data
// centre pointing at it with the service and image bases set as the device log-in sets them,
// the router with its placeholder screens, and the kit's and the channel lists' classes.
class ChannelFixture : public zt::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The calls of the service function, oldest first.
  std::vector<standin::JournalEntry> calls(const std::string& f) const;
  // Answers the next call of the function with the reply instead of the data folder's.
  void answerOnce(const std::string& f, fnd::Json reply);
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();
  // Turns the run loop until no picture is on its way.
  void waitForPictures();
  // The screen as the root of a navigation stack in the window, shown.
  void showRoot(const std::shared_ptr<ui::ViewController>& screen);
  // Writes the window as `name`.png into ZEVO_SNAPSHOT_DIR (a temporary folder when unset).
  void snapshot(const std::string& name);
  // The image base, as the covers of relative pictures start.
  std::string imageBase() const { return server->baseUrl() + "/"; }

  std::unique_ptr<standin::StandinServer> server;
  std::shared_ptr<ui::NavigationController> stack;
};

}  // namespace ct
