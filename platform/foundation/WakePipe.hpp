#pragma once

#include "platform/foundation/Result.hpp"

namespace fnd {

// Wakes a thread that waits for a descriptor, so that it can stop: the thread waits with
// waitReadable, another thread calls wake.
class WakePipe {
 public:
  WakePipe() = default;
  ~WakePipe() { close(); }
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  Status open();
  void close();
  void wake();
  // Waits until `fd` is readable (true), or until woken or the wait fails (false).
  bool waitReadable(int fd) const;

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace fnd
