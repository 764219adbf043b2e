#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace sht {

// The loopback stand-in (one per suite) and a fresh process state for each test: no service
// object, the request manager as a process starts, a fresh data centre whose configuration
// points at the stand-in, and an application without delegate.
class StartUpFixture : public zt::UiTest {
 protected:
  static constexpr const char* kDefaultImageBase = "http://images.invalid/";

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The configuration's server base: the stand-in.
  static std::string netserver() { return server->baseUrl(); }
  // How the stand-in answers the next device log-ins (its "deviceLogin" options).
  static void answerDeviceLogin(const fnd::Json& options);
  // The functions (`f`) the stand-in was called with, oldest first.
  static std::vector<std::string> calledFunctions();

  // A new process's start: the delegate made by its factory, handed to the application, launched.
  std::shared_ptr<ZEVO_AppDelegate> launch();
  // The same process after a restart: fresh service client, data centre and application.
  void restartProcess();

  static std::unique_ptr<standin::StandinServer> server;
};

// The titles of the tab bar of the window's root, if the root is the tab bar.
std::vector<std::string> tabTitles(const ZEVO_AppDelegate& delegate);

}  // namespace sht
