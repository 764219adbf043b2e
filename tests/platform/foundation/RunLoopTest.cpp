/*
 * Checks the main run loop: timers, blocks posted from any thread, and nested runs that wait for a
 * condition. Most tests switch to a manual clock before making timers, so time passes only through
 * advance() or a nested run's idle wait and the firing order can be stated exactly. The others use
 * the real clock or worker threads and wait with a predicate. Callbacks record into locals on the
 * main thread, and the tests compare the recorded order afterwards.
 */
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class RunLoopTest : public zt::AppTest {};

TEST_F(RunLoopTest, TimersFireInOrderOfFireDateOnTheManualClock) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  std::vector<std::string> fired;
  loop.after(2.0, [&] { fired.push_back("b2"); });
  loop.after(1.0, [&] { fired.push_back("a1"); });
  auto rep = loop.schedule(0.75, true, [&] { fired.push_back("r"); });
  loop.after(1.0, [&] { fired.push_back("c1"); });
  loop.post([&] { fired.push_back("posted"); });
  // No timer is due before 0.75, so this turn runs just the posted block.
  advance(0.5);
  EXPECT_EQ(fired, std::vector<std::string>{"posted"});
  // The clock now stands at 2.1. The repeating timer's next date is 2.25, so it has fired twice.
  advance(1.6);
  // r at 0.75 and 1.5, a1 and c1 at 1.0 in the order they were made, b2 at 2.0
  EXPECT_EQ(fired, (std::vector<std::string>{"posted", "r", "a1", "c1", "r", "b2"}));
  rep->invalidate();
  advance(5);
  EXPECT_EQ(fired.size(), 6u);
}

TEST_F(RunLoopTest, ADelayBeyondWhatTheClockHoldsMeansNeverNotNow) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  int fired = 0;
  // Such numbers come from a reply or a damaged file, not from code.
  for (double delay : {1e12, 1e300, std::numeric_limits<double>::infinity()}) {
    loop.after(delay, [&] { ++fired; });
    loop.schedule(delay, true, [&] { ++fired; });
  }
  advance(3600);
  EXPECT_EQ(fired, 0);
  // Three delays, each with a one-shot and a repeating timer, make six. They stay pending instead
  // of being dropped or fired at once.
  EXPECT_EQ(loop.pendingTimerCount(), 6u);
}

TEST_F(RunLoopTest, DefaultModeTimersWaitWhileTracking) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  int def = 0, common = 0;
  loop.schedule(1.0, true, [&] { ++def; });
  // Common mode is what lets this timer fire at 1, 2 and 3 while tracking is on; the one above
  // uses the default mode.
  loop.schedule(
      1.0, true, [&] { ++common; }, fnd::TimerMode::Common);
  loop.setTracking(true);
  advance(3.0);
  EXPECT_EQ(def, 0);
  EXPECT_EQ(common, 3);
  loop.setTracking(false);
  // Time does not move here; the turn only lets the overdue timer run. It missed three dates but
  // fires once, so missed repeats are merged.
  advance(0.0);
  EXPECT_EQ(def, 1);
}

TEST_F(RunLoopTest, PostFromOtherThreadsRunsOnTheMainThreadInOrder) {
  std::vector<int> seen;
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      fnd::dispatchMain([&, i] {
        // The counter is captured by value because each block runs after its loop pass. The vector
        // and the flag need no lock, as the blocks touch them only on the main thread.
        allOnMain = allOnMain && fnd::RunLoop::main().isMainThread();
        seen.push_back(i);
      });
  });
  worker.join();
  ASSERT_TRUE(runUntil([&] { return seen.size() == 100; }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST_F(RunLoopTest, TimersMadeOrStoppedWhileFiringKeepTheirPlace) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  std::vector<std::string> fired;
  fnd::TimerRef doomed = loop.after(3.0, [&] { fired.push_back("doomed"); });
  int ticks = 0;
  // Declared apart from its assignment so that the action can reach its own timer by reference.
  fnd::TimerRef ticker;
  ticker = loop.schedule(1.0, true, [&] {
    fired.push_back("tick");
    if (++ticks == 2) ticker->invalidate();  // stops itself
  });
  loop.after(1.5, [&] {
    fired.push_back("outer");
    loop.after(0.25, [&] { fired.push_back("inner"); });  // due at 1.75, before the tick at 2.0
    doomed->invalidate();
  });
  // Within this one advance the loop must pick up a timer made on the way: tick at 1.0, outer at
  // 1.5, inner at 1.75, tick at 2.0. The doomed timer is stopped at 1.5, ahead of its date of 3.0.
  advance(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"tick", "outer", "inner", "tick"}));
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
  EXPECT_FALSE(doomed->isValid());
}

TEST_F(RunLoopTest, RealClockTimersFireWhenDueAndRunUntilGivesUp) {
  auto& loop = fnd::RunLoop::main();
  bool fired = false;
  const auto start = std::chrono::steady_clock::now();
  loop.after(0.05, [&] { fired = true; });
  ASSERT_TRUE(runUntil([&] { return fired; }, 2));
  // The bound is 45 ms for a 50 ms timer, which leaves room for rounding between clocks but still
  // catches one that fires at once.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  EXPECT_FALSE(runUntil([] { return false; }, 0.05));
}

}  // namespace

namespace {

class NestedRunTest : public zt::AppTest {};

TEST_F(NestedRunTest, ABlockOnTheMainQueueEndsItWhileTimersFireInside) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  std::vector<std::string> seen;
  bool answered = false;
  double start = fnd::Clock::nowSeconds();
  loop.schedule(1.0, true, [&] { seen.push_back("tick"); });
  loop.after(2.5, [&] {
    seen.push_back("reply");
    // Like a transfer's completion, the answer comes back on the main queue.
    loop.post([&] {
      seen.push_back("answered");
      answered = true;
    });
  });
  // Ticks come at 1.0 and 2.0 and the reply at 2.5, whose posted block makes the condition true.
  // The nested run must then return before the tick due at 3.0.
  EXPECT_TRUE(loop.runNested([&] { return answered; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"tick", "tick", "reply", "answered"}));
  // The idle wait moved the manual clock on to each timer, and no further.
  EXPECT_DOUBLE_EQ(fnd::Clock::nowSeconds() - start, 2.5);
}

TEST_F(NestedRunTest, RunsInsideAQueuedBlockAndReachesTheBlocksQueuedBehindIt) {
  auto& loop = fnd::RunLoop::main();
  std::vector<std::string> order;
  bool answered = false, innerAnswered = false;
  loop.post([&] {
    order.push_back("wait");
    EXPECT_TRUE(loop.runNested([&] { return answered; }));
    order.push_back("waited");
  });
  loop.post([&] {
    order.push_back("inner wait");
    // A second level inside the first, ended from another thread.
    std::thread([&] { loop.post([&] { innerAnswered = true; }); }).detach();
    EXPECT_TRUE(loop.runNested([&] { return innerAnswered; }));
    order.push_back("answer");
    answered = true;
  });
  loop.post([&] { order.push_back("later"); });
  // Each wait runs the blocks queued behind it. "later" was queued before the worker thread could
  // post, so it runs first inside the inner wait. The inner wait has to end before the outer one
  // can, hence "answer" before "waited".
  EXPECT_TRUE(loop.runUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<std::string>{"wait", "inner wait", "later", "answer", "waited"}));
}

TEST_F(NestedRunTest, AStopEndsItSoThatAQuitIsNotLost) {
  auto& loop = fnd::RunLoop::main();
  std::thread([&] { loop.post([&] { loop.stop(); }); }).detach();
  // False tells the caller that the wait ended without its condition. The stop stays set
  // afterwards, so an enclosing loop can see it too.
  EXPECT_FALSE(loop.runNested([] { return false; }));
  EXPECT_TRUE(loop.isStopped());
}

}  // namespace

// What a dropped timer's action holds may queue work on the loop while it goes away (a view
// that was still animating); neither firing nor invalidating may hold the loop's lock then.
TEST_F(RunLoopTest, ADroppedTimerMayQueueWorkWhileItsActionIsReleased) {
  useManualClock();
  auto& loop = fnd::RunLoop::main();
  // Its destructor calls back into the loop, so destroying an action under a non-recursive lock
  // that post() also takes would deadlock.
  struct PostsWhenGone {
    explicit PostsWhenGone(int* counter) : ran(counter) {}
    int* ran;
    ~PostsWhenGone() {
      fnd::RunLoop::main().post([r = ran] { ++*r; });
    }
  };
  int ran = 0;
  // The shared pointer keeps the destructor to one run even if the action is copied, which makes
  // the expected count exact.
  loop.after(1.0, [held = std::make_shared<PostsWhenGone>(&ran)] {});
  auto invalidated = loop.schedule(5.0, true, [held = std::make_shared<PostsWhenGone>(&ran)] {});
  invalidated->invalidate();
  // Lets go of the test's own handle, so that it cannot keep the invalidated timer alive.
  invalidated.reset();
  advance(2.0);  // fires the one-shot; both are dropped
  // Runs blocks that the destructors queued during the previous turn.
  advance(0.0);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(loop.pendingTimerCount(), 0u);

  loop.after(1.0, [held = std::make_shared<PostsWhenGone>(&ran)] {});
  // The held object posts while reset() is dropping its timer, so reset() has to allow that
  // re-entry as well.
  loop.reset();  // drops it unfired
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}
