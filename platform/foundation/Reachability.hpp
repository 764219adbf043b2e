#pragma once

#include <string>

namespace fnd {

// The network status as the platform reports it: 0 none, 2 WLAN, 1, 3 and 4 mobile.
// The machine's network (once the host program asks for it) or a test sets it; each change posts
// kReachabilityChangedNotification on the main thread with the new status (an int) as the object. A value
// outside 0..4 is refused. The status starts as 2 (WLAN) until the host says otherwise.
class Reachability {
 public:
  static constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";
  static int status();
  static void setStatus(int status);
  // Tests: back to the start value, without a notification.
  static void reset();
  static bool isReachable() { return status() != 0; }

  // The host program lets the machine's network set the status: from then on, watchHost
  // follows the machine's links and routes and the way to the host (see NetworkWatcher).
  // Without it (tests), watchHost does nothing and the status is what was set.
  static void useMachineNetwork(bool use);
  static void watchHost(const std::string& hostName);
  static void stopWatching();
  static bool isWLAN() { return status() == 2; }
  static bool isMobile() { int s = status(); return s == 1 || s == 3 || s == 4; }
};

}  // namespace fnd
