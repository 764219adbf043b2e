/*
 * Takes the signals in an ordinary thread with sigwait, so that the stop can be posted to the run
 * loop, which a signal handler could not safely do.
 */
#include "app/SignalStop.hpp"

#include <csignal>

#include "platform/foundation/RunLoop.hpp"

namespace {

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

SignalStop::SignalStop() {
  sigset_t set = stopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  waiter_ = std::thread([this, set] {
    int signal = 0;
    sigwait(&set, &signal);
    if (done_) return;
    received_ = signal;
    fnd::RunLoop::main().post([] { fnd::RunLoop::main().stop(); });
  });
}

SignalStop::~SignalStop() {
  // Set before the wake-up, so the waiter returns without posting a stop.
  done_ = true;
  if (received_ == 0) pthread_kill(waiter_.native_handle(), SIGTERM);  // wakes the waiter, which only returns
  waiter_.join();
}
