#include "platform/foundation/RunLoop.hpp"

#include <algorithm>
#include <cmath>

namespace fnd {

RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

void RunLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

TimerRef RunLoop::after(double seconds, std::function<void()> task, TimerMode mode) {
  return schedule(seconds, false, std::move(task), mode);
}

TimerRef RunLoop::schedule(double interval, bool repeats, std::function<void()> action, TimerMode mode) {
  auto timer = std::make_shared<Timer>();
  timer->action_ = std::move(action);
  // A century stands for never: beyond some hundreds of years the clock's arithmetic overflows
  // and the timer would fire at once, and for a repeating one, on every turn.
  constexpr double kNever = 100.0 * 365 * 24 * 3600;
  timer->interval_ = std::clamp(std::isnan(interval) ? 0.0 : interval, 0.0, kNever);
  timer->repeats_ = repeats && interval > 0;
  timer->mode_ = mode;
  timer->due_ = Clock::now() + std::chrono::duration_cast<TimePoint::duration>(Seconds(timer->interval_));
  {
    std::lock_guard lock(mutex_);
    timer->seq_ = nextSeq_++;
    timers_.push_back(timer);
  }
  wake_.notify_one();
  return timer;
}

// Runs what was queued when the turn began, taking one block at a time off the shared queue:
// a block that runs the loop nested then finds the blocks queued behind it (the one that ends
// its wait, say) instead of waiting for them forever.
bool RunLoop::runQueued() {
  std::size_t count;
  {
    std::lock_guard lock(mutex_);
    count = queue_.size();
  }
  std::size_t ran = 0;
  for (; ran < count; ++ran) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
  return ran > 0;
}

bool RunLoop::waitForWork(std::chrono::steady_clock::time_point limit) {
  std::unique_lock lock(mutex_);
  return wake_.wait_until(lock, limit, [&] { return !queue_.empty() || stopped_; });
}

TimerRef RunLoop::nextEligibleTimer() const {
  std::lock_guard lock(mutex_);
  TimerRef best;
  for (const auto& t : timers_) {
    if (!t->valid_) continue;
    if (tracking_ && t->mode_ == TimerMode::Default) continue;
    if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->seq_ < best->seq_)) best = t;
  }
  return best;
}

bool RunLoop::fireDueTimers(TimePoint now) {
  bool fired = false;
  // Fire in order of fire date; a timer added while firing waits for the next turn unless due.
  for (;;) {
    TimerRef t = nextEligibleTimer();
    if (!t || t->due_ > now) break;
    fired = true;
    if (t->repeats_) {
      auto step = std::chrono::duration_cast<TimePoint::duration>(Seconds(t->interval_));
      t->due_ += step;
      if (t->due_ <= now) t->due_ = now + step;
      std::lock_guard lock(mutex_);
      t->seq_ = nextSeq_++;
    } else {
      t->valid_ = false;
    }
    auto action = t->action_;  // the action may invalidate or drop the timer
    if (action) action();
  }
  // Dropped timers are released after the lock: a timer's action may hold the last reference to
  // objects whose destruction queues work on this loop.
  std::vector<TimerRef> dropped;
  {
    std::lock_guard lock(mutex_);
    auto keep =
        std::stable_partition(timers_.begin(), timers_.end(), [](const TimerRef& t) { return t->valid_; });
    dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(timers_.end()));
    timers_.erase(keep, timers_.end());
  }
  return fired;
}

bool RunLoop::runOnce(double maxWait) {
  bool ran = runQueued();
  ran = fireDueTimers(Clock::now()) || ran;
  if (ran || maxWait <= 0) return ran;

  auto limit = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(maxWait));
  if (!Clock::isManual()) {
    if (TimerRef t = nextEligibleTimer()) {
      auto untilTimer = t->due_ - Clock::now();
      auto timerLimit = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(untilTimer);
      limit = std::min(limit, timerLimit);
    }
  }
  waitForWork(limit);
  ran = runQueued();
  ran = fireDueTimers(Clock::now()) || ran;
  return ran;
}

bool RunLoop::runUntil(const std::function<bool()>& pred, double timeout) {
  auto end = std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(timeout));
  while (!pred()) {
    auto left = std::chrono::duration_cast<Seconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return pred();
    runOnce(std::min(left, 0.05));
  }
  return true;
}

void RunLoop::runFor(double seconds) {
  auto end = std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
  for (;;) {
    auto left = std::chrono::duration_cast<Seconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    runOnce(std::min(left, 0.05));
  }
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) break;
    }
    runOnce(0.25);
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

bool RunLoop::isStopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool RunLoop::runNested(const std::function<bool()>& done) {
  // Long enough to stand for "no limit", short enough for the clock's arithmetic.
  constexpr auto kDistantFuture = std::chrono::hours(24);
  while (!done()) {
    if (isStopped()) return false;
    if (runQueued() || fireDueTimers(Clock::now())) continue;
    TimerRef next = nextEligibleTimer();
    auto limit = std::chrono::steady_clock::now() + kDistantFuture;
    if (next && Clock::isManual()) {
      // Nothing else can move the manual clock while this waits: skip to the timer.
      Clock::set(std::max(Clock::now(), next->due_));
      continue;
    }
    if (next) {
      auto untilTimer =
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(next->due_ - Clock::now());
      limit = std::min(limit, std::chrono::steady_clock::now() + untilTimer);
    }
    waitForWork(limit);
  }
  return true;
}

void RunLoop::advance(double seconds) {
  const TimePoint target =
      Clock::now() + std::chrono::duration_cast<TimePoint::duration>(Seconds(std::max(0.0, seconds)));
  runQueued();
  for (;;) {
    TimerRef t = nextEligibleTimer();
    if (!t || t->due_ > target) break;
    if (t->due_ > Clock::now()) Clock::set(t->due_);
    fireDueTimers(Clock::now());
    runQueued();
  }
  Clock::set(target);
  runQueued();
}

void RunLoop::reset() {
  // Released after the lock, as above.
  decltype(queue_) tasks;
  decltype(timers_) timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(queue_);
    for (auto& t : timers_) t->valid_ = false;
    timers.swap(timers_);
    tracking_ = false;
    stopped_ = false;
  }
}

std::size_t RunLoop::pendingTimerCount() const {
  std::lock_guard lock(mutex_);
  return std::count_if(timers_.begin(), timers_.end(), [](const TimerRef& t) { return t->valid_; });
}

}  // namespace fnd
