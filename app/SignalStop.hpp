#pragma once

#include <pthread.h>

#include <atomic>
#include <thread>

// Turns SIGINT and SIGTERM into a stop of the main run loop. Create it on the main thread
// before any other thread starts: it blocks both signals for the threads created after it, and
// one thread of its own waits for them.
class SignalStop {
 public:
  SignalStop();
  ~SignalStop();
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  // The signal that stopped the loop, or 0.
  int received() const { return received_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int> received_{0};
  std::thread waiter_;
};
