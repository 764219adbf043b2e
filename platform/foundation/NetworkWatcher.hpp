#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/foundation/NetlinkRoutes.hpp"
#include "platform/foundation/Result.hpp"
#include "platform/foundation/WakePipe.hpp"

namespace fnd {

// Watches the machine's links and routes through the kernel's routing messages and the way to
// one host, and reports the network status (0 none, 2 WLAN, 3 mobile) whenever it changes, on
// a thread of its own. The host is a name or an address; a name is looked up once the watching
// starts, and while it cannot be, a default route decides.
class NetworkWatcher {
 public:
  using Report = std::function<void(int status)>;

  NetworkWatcher(std::string host, Report report);
  ~NetworkWatcher();
  NetworkWatcher(const NetworkWatcher&) = delete;
  NetworkWatcher& operator=(const NetworkWatcher&) = delete;

  // Opens the routing socket in the caller's network namespace, then asks for the links and
  // routes and watches their changes on the watcher's thread; the first status is reported
  // once both are known.
  Status start();
  void stop();
  bool isWatching() const { return fd_ >= 0; }

  // Applies a datagram of routing messages as the kernel sends them and reports the status
  // when it changed (the first time always). The watcher's thread feeds what it reads; tests
  // feed recorded messages.
  void feed(std::string_view datagram);
  // The host's address the status is about; none while the name is not looked up.
  void setHostAddress(std::optional<NetlinkRoutes::Address> address);

 private:
  // What the watcher's thread and a pending name look-up share; the look-up may outlive the
  // watcher, which then reports nothing more.
  struct State {
    std::mutex mutex;
    Report report;
    NetlinkRoutes routes;
    std::optional<NetlinkRoutes::Address> address;
    std::optional<int> reported;
    void reportIfChanged();
  };

  void watch();
  bool requestDump(int type);

  std::string host_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::atomic<bool> dumping_ = false;
  int fd_ = -1;
  WakePipe wake_;
  unsigned sequence_ = 0;
  std::thread thread_;
};

}  // namespace fnd
