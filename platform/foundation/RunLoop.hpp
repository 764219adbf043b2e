#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.hpp"

namespace fnd {

// Default-mode timers wait while a scroll view is being dragged (the loop is "tracking");
// common-mode timers fire in both.
enum class TimerMode { Default, Common };

class Timer {
 public:
  void invalidate() { valid_ = false; }
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  TimePoint fireDate() const { return due_; }

 private:
  friend class RunLoop;
  std::function<void()> action_;
  double interval_ = 0;
  bool repeats_ = false;
  bool valid_ = true;
  TimerMode mode_ = TimerMode::Default;
  TimePoint due_;
  std::uint64_t seq_ = 0;
};
using TimerRef = std::shared_ptr<Timer>;

// The main thread's run loop and main queue. Everything of the system runs on it; other
// threads hand their results over with post(), which is the only thread-safe member.
class RunLoop {
 public:
  static RunLoop& main();

  // FIFO; safe from any thread.
  void post(std::function<void()> task);

  // A one-shot call after `seconds` (0 runs it on a later turn, after what is already queued).
  TimerRef after(double seconds, std::function<void()> task, TimerMode mode = TimerMode::Default);
  // A timer that fires every `interval` seconds (or once when !repeats) until invalidated.
  TimerRef schedule(double interval, bool repeats, std::function<void()> action,
                    TimerMode mode = TimerMode::Default);

  // One turn: runs the queued tasks and the due timers; waits up to maxWait seconds for work
  // when there was none. Returns whether anything ran.
  bool runOnce(double maxWait = 0);
  // Turns the loop until pred() holds or `timeout` seconds of real time have passed.
  bool runUntil(const std::function<bool()>& pred, double timeout = 5.0);
  // Turns the loop for `seconds` of real time.
  void runFor(double seconds);
  // Runs until stop() (the host's main loop).
  void run();
  void stop();
  bool isStopped() const;

  // A nested run without a time-out: turns the loop, waiting as long as it takes for work,
  // until done() holds (true), or until stop() (false), so that a quit during the wait is not
  // lost. Queued blocks and timers keep running inside it, also nested runs of their own; a
  // block on the main queue is what usually ends it. With the manual clock an idle wait moves
  // the clock on to the next timer instead of waiting for real time.
  bool runNested(const std::function<bool()>& done);

  // With the manual clock: moves it forward by `seconds`, firing every due timer in order of
  // its fire date with the clock set to that date, and draining the queue between them.
  void advance(double seconds);

  void setTracking(bool tracking) { tracking_ = tracking; }
  bool tracking() const { return tracking_; }

  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Tests: drop every queued task and timer (between tests).
  void reset();
  std::size_t pendingTimerCount() const;

 private:
  RunLoop();
  bool runQueued();
  bool waitForWork(std::chrono::steady_clock::time_point limit);
  bool fireDueTimers(TimePoint now);
  TimerRef nextEligibleTimer() const;

  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<TimerRef> timers_;
  std::uint64_t nextSeq_ = 0;
  bool tracking_ = false;
  bool stopped_ = false;
};

// Runs `task` on the main queue.
inline void dispatchMain(std::function<void()> task) {
  RunLoop::main().post(std::move(task));
}

}  // namespace fnd
