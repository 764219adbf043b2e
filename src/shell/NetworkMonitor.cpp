#include "src/shell/NetworkMonitor.hpp"

#include "platform/foundation/Reachability.hpp"

std::shared_ptr<NetworkMonitor> NetworkMonitor::reachabilityWithHostname(const std::string& hostName) {
  return std::make_shared<NetworkMonitor>(hostName);
}

int NetworkMonitor::currentReachabilityStatus() const {
  return fnd::Reachability::status();
}

void NetworkMonitor::startNotifier() {
  if (notifying_) return;
  notifying_ = true;
  observers_.add(fnd::Reachability::kReachabilityChangedNotification, [this](const fnd::Notification&) {
    Block& block = isReachable() ? reachableBlock : unreachableBlock;
    if (block) block(*this);
  });
}

void NetworkMonitor::stopNotifier() {
  observers_.clear();
  notifying_ = false;
}
