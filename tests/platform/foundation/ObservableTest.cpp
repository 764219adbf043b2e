/*
 * Checks a value holder that tells its observers the old and new value on each real change.
 * Observers run inside set(), so the tests compare the recorded calls right after it returns. The
 * second test covers re-entry: callbacks that remove observers or set the value again while a
 * change is being told.
 */
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "platform/foundation/Observable.hpp"

namespace {

using Change = std::pair<std::string, std::string>;

TEST(Observable, ObserversHearOldAndNewValuesOfRealChangesUntilRemoved) {
  fnd::Observable<std::string> status("idle");
  std::vector<Change> first, second;
  auto a = status.observe([&](const std::string& o, const std::string& n) { first.emplace_back(o, n); });
  // With the initial flag the observer is called at once with the current value as both old and
  // new, hence the leading {"idle", "idle"}.
  auto b = status.observe([&](const std::string& o, const std::string& n) { second.emplace_back(o, n); },
                          /*initial=*/true);
  EXPECT_TRUE(status.set("loading"));
  EXPECT_FALSE(status.set("loading"));  // unchanged: nobody hears it
  status.removeObserver(a);
  status.set("done");
  EXPECT_EQ(first, (std::vector<Change>{{"idle", "loading"}}));
  EXPECT_EQ(second, (std::vector<Change>{{"idle", "idle"}, {"idle", "loading"}, {"loading", "done"}}));
  EXPECT_EQ(status.get(), "done");
  status.removeObserver(b);
  EXPECT_EQ(status.observerCount(), 0u);
}

TEST(Observable, AnObserverMayRemoveItselfOrALaterOneWhileBeingTold) {
  fnd::Observable<int> value(0);
  std::vector<std::string> calls;
  // Both tokens exist before the lambdas because the first callback reads them by reference during
  // the later set().
  fnd::ChangeToken second = 0, first = 0;
  first = value.observe([&](int, int) {
    calls.push_back("first");
    value.removeObserver(first);
    value.removeObserver(second);
  });
  second = value.observe([&](int, int) { calls.push_back("second"); });
  value.observe([&](int, int now) {
    calls.push_back("third");
    if (now < 3) value.set(now + 1);  // a change told from inside a change
  });
  // On 1, "first" removes itself and the second observer before that one's turn. The third then
  // sets 2 and, nested inside that, 3, where now < 3 ends the recursion: one "first" and three
  // "third".
  value.set(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third", "third"}));
  EXPECT_EQ(value.get(), 3);
}

}  // namespace
