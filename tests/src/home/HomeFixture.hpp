#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace ht {

// The loopback stand-in with its sample content (one per suite), the manual clock, a fresh
// data centre and service client pointing at it, the router installed with its placeholder
// screens and the home's screens, and a stub film carousel under its class name while the
// program registers none.
class HomeFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The home screen as the root of a navigation stack in the window, its view loaded and
  // shown. Nothing is waited for.
  std::shared_ptr<MasterViewController> showHome();
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();
  // The service functions (`f`) the stand-in was called with, oldest first (no files).
  static std::vector<std::string> calledFunctions();
  static int homeRequests();
  // The application's delegate, installed but not launched, with a network status.
  std::shared_ptr<ZEVO_AppDelegate> installDelegate(int status);

  std::shared_ptr<ui::NavigationController> stack;
  static std::unique_ptr<standin::StandinServer> server;
};

}  // namespace ht
