#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace zt {

// The client launched as the host launches it, against a stand-in on a free port with the
// project's data: the screens that `registerScreens` registers, the player configured without
// sound, the application's delegate, a launch and the first network status.
class HostFixture : public AppTest {
 protected:
  void startHost(const std::function<void()>& registerScreens);
  void TearDown() override;

  // Cancels the requests and sets the service client, the data centre, the application, its
  // alerts and the audio session back.
  static void reset();
  // Turns the run loop until no service request is queued or held (false after 10 s).
  bool idle();
  // A navigation stack is sliding a screen in or out.
  static bool stillMoving();
  // Turns the run loop until every picture shown in the view that has an address has come
  // (neither missing nor `placeholder`; false after 10 s).
  bool picturesIn(const ui::ViewRef& in, const std::string& placeholder = "");
  // Writes the screen into $ZEVO_SNAPSHOT_DIR (else a temporary folder made with `prefix`).
  static void snapshot(const std::string& file, const std::string& prefix);

  std::unique_ptr<standin::StandinServer> server_;
};

}  // namespace zt
