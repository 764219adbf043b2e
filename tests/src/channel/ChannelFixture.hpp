#pragma once

#include <memory>
#include <string>

#include "platform/ui/NavigationController.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace ct {

// The stand-in with its sample content, the manual clock, a fresh service client and data
// centre pointing at it with the service and image bases set as the device log-in sets them,
// the router with its placeholder screens, and the kit's and the channel lists' classes.
class ChannelFixture : public zt::StandinTest {
 protected:
  ChannelFixture() : zt::StandinTest({.appId = "channel-app", .secret = "channel-secret", .device = "channel-device"}) {}
  void SetUp() override;
  void TearDown() override;

  // Turns the run loop until no picture is on its way.
  void waitForPictures();
  // The screen as the root of a navigation stack in the window, shown.
  void showRoot(const std::shared_ptr<ui::ViewController>& screen);
  // Writes the window as `name`.png into ZEVO_SNAPSHOT_DIR (a temporary folder when unset).
  void snapshot(const std::string& name);
  // The image base, as the covers of relative pictures start.
  std::string imageBase() const { return server->baseUrl() + "/"; }

  std::shared_ptr<ui::NavigationController> stack;
};

}  // namespace ct
