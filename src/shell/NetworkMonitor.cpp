/*
 * Turns the platform's reachability notification into calls of two blocks. Starting the notifier
 * registers the host and one observer, and the observer chooses the block from the status read
 * when the notification arrives.
 */
#include "src/shell/NetworkMonitor.hpp"

#include "platform/foundation/Reachability.hpp"

std::shared_ptr<NetworkMonitor> NetworkMonitor::reachabilityWithHostname(const std::string& hostName) {
  return std::make_shared<NetworkMonitor>(hostName);
}

int NetworkMonitor::currentReachabilityStatus() const {
  return fnd::Reachability::status();
}

void NetworkMonitor::startNotifier() {
  // A second start would add a second observer and call the block twice for each change.
  if (notifying_) return;
  notifying_ = true;
  // The platform follows the machine's network and the way to this host from now on.
  fnd::Reachability::watchHost(hostName_);
  observers_.add(fnd::Reachability::kReachabilityChangedNotification, [this](const fnd::Notification&) {
    Block& block = isReachable() ? reachableBlock : unreachableBlock;
    if (block) block(*this);
  });
}

void NetworkMonitor::stopNotifier() {
  if (notifying_) fnd::Reachability::stopWatching();
  observers_.clear();
  notifying_ = false;
}
