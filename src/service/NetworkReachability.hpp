#pragma once

#include <cstdint>

// The reachability monitor of the internet connection as the service client sees it: the
// platform's current status, and the mapping of the system's reachability flags to the status
// values 0 not reachable, 2 WLAN, 3 cellular, 4 cellular that needs a connection set up first
// (1, cellular, is never produced here).
class NetworkReachability {
 public:
  enum Flags : std::uint32_t {
    TransientConnection = 1u << 0,
    Reachable = 1u << 1,
    ConnectionRequired = 1u << 2,
    ConnectionOnTraffic = 1u << 3,
    InterventionRequired = 1u << 4,
    ConnectionOnDemand = 1u << 5,
    IsLocalAddress = 1u << 6,
    IsDirect = 1u << 7,
    IsWWAN = 1u << 8,
  };

  static NetworkReachability reachabilityForInternetConnection() { return NetworkReachability(); }
  int currentReachabilityStatus() const;
  static int networkStatusForFlags(std::uint32_t flags);
};
