#pragma once

#include <cstdlib>
#include <filesystem>

#include "tests/support/standin/StandinPeer.hpp"

namespace lt {

// The stand-in with its sample content, the manual clock, and a fresh service client and data
// centre pointing at it, with the service and image bases set as the device log-in sets them.
class LiveFixture : public zt::StandinTest {
 protected:
  LiveFixture() : zt::StandinTest({.appId = "live-app", .secret = "live-secret", .device = "live-device"}) {}

  // Where snapshots go: ZEVO_SNAPSHOT_DIR when set, else a temporary folder; made if missing.
  static std::filesystem::path snapshotFolder() {
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const std::filesystem::path folder =
        dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-live-snapshots");
    std::filesystem::create_directories(folder);
    return folder;
  }
};

}  // namespace lt
