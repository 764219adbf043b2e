#include "platform/foundation/Reachability.hpp"

#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>

#include "platform/foundation/NetworkWatcher.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace fnd {
namespace {
constexpr int kStartStatus = 2;
std::atomic<int> g_status{kStartStatus};

struct Watching {
  std::mutex mutex;
  bool useMachine = false;
  std::unique_ptr<NetworkWatcher> watcher;
};
Watching& watching() {
  static Watching* w = new Watching;  // outlives every static object that might stop it
  return *w;
}
}  // namespace

void Reachability::useMachineNetwork(bool use) {
  auto& w = watching();
  std::unique_ptr<NetworkWatcher> old;
  {
    std::lock_guard lock(w.mutex);
    w.useMachine = use;
    if (!use) old = std::move(w.watcher);
  }
}

void Reachability::watchHost(const std::string& hostName) {
  auto& w = watching();
  std::unique_ptr<NetworkWatcher> old;
  std::lock_guard lock(w.mutex);
  if (!w.useMachine) return;
  old = std::move(w.watcher);
  w.watcher = std::make_unique<NetworkWatcher>(hostName, [](int status) { setStatus(status); });
  if (auto started = w.watcher->start(); !started) {
    std::cerr << "reachability: the network is not watched: " << started.error().message << std::endl;
    w.watcher.reset();
  }
}

void Reachability::stopWatching() {
  auto& w = watching();
  std::unique_ptr<NetworkWatcher> old;
  std::lock_guard lock(w.mutex);
  old = std::move(w.watcher);
}

int Reachability::status() {
  return g_status.load();
}

void Reachability::setStatus(int status) {
  if (status < 0 || status > 4) return;
  // The change itself happens on the main thread, so observers see changes in the order they
  // were made and status() agrees with the notification they are handling.
  if (!RunLoop::main().isMainThread()) {
    RunLoop::main().post([status] { setStatus(status); });
    return;
  }
  if (g_status.exchange(status) == status) return;
  NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, status);
}

void Reachability::reset() {
  g_status = kStartStatus;
}

}  // namespace fnd
