#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace libt {

// A window, the manual clock, the loopback stand-in with the client signed to it, the
// interface base ZEVO4G pointing at it, and the service client sending one request at a time
// as the application does. One stand-in serves the suite; each test starts with no faults, an
// empty journal and a device token of its own, so that no library entry of another test shows.
class LibraryFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Turns the run loop until the service client has nothing waiting or in flight.
  void waitUntilIdle();
  // The calls of the function `f` the stand-in saw, oldest first.
  std::vector<standin::JournalEntry> calls(const std::string& f) const;
  // The text of the window's newest HUD (toasts included), or "".
  std::string windowHudText() const;
  int windowHudCount() const { return static_cast<int>(ui::ProgressHUD::allHUDsForView(window()).size()); }

  static std::unique_ptr<standin::StandinServer> server;
};

}  // namespace libt
