/*
 * Passes on the platform's current reachability status and, separately, reduces a set of flags to
 * one status by testing them in order.
 */
#include "src/service/NetworkReachability.hpp"

#include "platform/foundation/Reachability.hpp"

int NetworkReachability::currentReachabilityStatus() const {
  return fnd::Reachability::status();
}

int NetworkReachability::networkStatusForFlags(std::uint32_t flags) {
  if (!(flags & Reachable)) return 0;
  const bool connectionRequired = flags & ConnectionRequired;
  if ((flags & IsWWAN) && (flags & TransientConnection)) return connectionRequired ? 4 : 3;
  if (connectionRequired) {
    // Reachable, ConnectionRequired and ConnectionOnDemand together give 2; adding
    // InterventionRequired gives 0.
    const bool automatic =
        (flags & (ConnectionOnTraffic | ConnectionOnDemand)) && !(flags & InterventionRequired);
    if (!automatic) return 0;
  }
  return 2;
}
