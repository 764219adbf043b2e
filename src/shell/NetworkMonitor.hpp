#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"

// Watches the network on the way to one host: while its notifier runs, the platform follows
// the machine's links and routes and the way to the host, and each change of its network
// status calls the reachable or the unreachable block. The platform posts its change
// notification itself (fnd::Reachability::kReachabilityChangedNotification).
class NetworkMonitor {
 public:
  using Block = std::function<void(NetworkMonitor&)>;

  static std::shared_ptr<NetworkMonitor> reachabilityWithHostname(const std::string& hostName);
  explicit NetworkMonitor(std::string hostName) : hostName_(std::move(hostName)) {}
  ~NetworkMonitor() { stopNotifier(); }
  NetworkMonitor(const NetworkMonitor&) = delete;
  NetworkMonitor& operator=(const NetworkMonitor&) = delete;

  const std::string& hostName() const { return hostName_; }
  // 0 none, 2 WLAN, 1, 3 and 4 mobile.
  int currentReachabilityStatus() const;
  bool isReachable() const { return currentReachabilityStatus() != 0; }

  Block reachableBlock;
  Block unreachableBlock;

  void startNotifier();
  void stopNotifier();
  bool isNotifying() const { return notifying_; }

 private:
  std::string hostName_;
  fnd::ObserverBag observers_;
  bool notifying_ = false;
};
