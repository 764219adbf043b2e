#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace at {

// The stand-in's demo account.
inline constexpr const char* kDemoAccount = "13700001234";
inline constexpr const char* kDemoPassword = "zevo123";
inline constexpr const char* kDemoNickName = "小鹿看世界";
// The WeChat application both stand-ins know, and the partner identifier of the service.
inline constexpr const char* kWechatAppId = "wx0a1b2c3d4e5f6a7b";
inline constexpr const char* kWechatSecret = "3c5e7a9b1d2f4a6c8e0b2d4f6a8c0e2b";
inline constexpr const char* kWechatPartnerId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// One answer of the stand-in to a log-out, with what the screen that asked shows for it.
struct LogOutCase {
  const char* name;
  std::optional<standin::Fault> fault;  // none: the plain answer, held until the stalls are released
  const char* shown;                    // the text at the end: "" none, null the transport error
  bool loggedOut;
};

// The loopback stand-in with its demo account (one per suite), a fresh data centre and service
// client pointing at it, and the account screens registered over the router's placeholders.
class AccountFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A navigation stack in the window with the screen as its root.
  std::shared_ptr<ui::NavigationController> showInStack(const ui::ViewControllerRef& screen);
  // Turns the run loop until every request sent so far was answered and its blocks ran.
  void waitForReplies();
  // Logs the demo account in through the data centre.
  void logInDemo();
  // The log-out answers every log-out button meets: the plain one (the screen then shows
  // `shownOnSuccess`), a refusal and a cut connection.
  static std::vector<LogOutCase> logOutCases(const char* shownOnSuccess);
  // Logs the demo account in and has the stand-in answer the next log-out with the fault, or
  // with the plain answer held back so that the progress text can be seen.
  void prepareLogOut(const std::optional<standin::Fault>& fault);
  // The text of the HUD shown on the window or on the view (the newest), or "".
  std::string hudText(const ui::ViewRef& view = nullptr) const;
  // The service functions (`f`) the stand-in was called with, oldest first.
  static std::vector<std::string> calledFunctions();
  // The parameter of the last call of the function, or "".
  static std::string lastParam(const std::string& f, const std::string& key);
  // The screen shown at the top: presented over the window's root, else the top of the stack.
  ui::ViewControllerRef topScreen() const;
  // Takes the HUDs off the window at once (a HUD on screen takes the touches, as a person
  // waiting for it to go would see).
  void dropHuds();
  // Covers the root screen of the stack with another and takes it away again.
  void reappear();
  // Taps the view as a finger would; when something else would get the touch, says what.
  bool press(const ui::ViewRef& view);
  // Writes the screen as a PNG into ZEVO_SNAPSHOT_DIR (a temporary folder when unset).
  void snapshot(const std::string& name);

  std::shared_ptr<ui::NavigationController> stack;
  static std::unique_ptr<standin::StandinServer> server;
};

}  // namespace at
