#pragma once

#include "tests/support/standin/StandinPeer.hpp"

namespace lt {

// The stand-in with its sample content, the manual clock, and a fresh service client and data
// centre pointing at it, with the service and image bases set as the device log-in sets them.
class LiveFixture : public zt::StandinTest {
 protected:
  LiveFixture() : zt::StandinTest({.appId = "live-app", .secret = "live-secret", .device = "live-device"}) {}
};

}  // namespace lt
