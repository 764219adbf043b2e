#include "platform/foundation/Reachability.hpp"

#include <atomic>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace fnd {
namespace {
constexpr int kStartStatus = 2;
std::atomic<int> g_status{kStartStatus};
}  // namespace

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
