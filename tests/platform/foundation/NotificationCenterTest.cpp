/*
 * Checks the default notification center: which observers a post reaches, in what order, and when
 * they stop being called. The tests register lambdas that write to local counters or lists, post,
 * and read those locals straight after the call, so delivery has to be synchronous. Observers
 * leave by token, from inside another observer's callback, or through the destructor of a bag. The
 * fixture holds a reference to one shared center, so an expected count such as 2 for "A" also
 * needs that no earlier observer of that name is left.
 */
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::Notification;
using fnd::NotificationCenter;

class NotificationCenterTest : public zt::AppTest {
 protected:
  NotificationCenter& center = NotificationCenter::defaultCenter();
};

TEST_F(NotificationCenterTest, DeliversToTheNamedObserversInTheOrderTheyWereAdded) {
  std::vector<std::string> seen;
  center.addObserver("A", [&](const Notification& n) {
    // The second post carries no user info, so the lookup finds nothing and value_or("") gives
    // "first:8:".
    const auto k = fnd::json::string(n.userInfo, "k");
    seen.push_back("first:" + std::to_string(std::any_cast<int>(n.object)) + ":" + k.value_or(""));
  });
  center.addObserver("B", [&](const Notification&) { seen.push_back("other name"); });
  center.addObserver("A",
                     [&](const Notification& n) { seen.push_back(n.userInfo.is_null() ? "null" : "info"); });
  // The 7 travels in a std::any and must be read back as exactly int; any_cast to another type
  // would throw.
  center.post("A", 7, fnd::Json{{"k", "v"}});
  center.post("A", 8);
  EXPECT_EQ(seen, (std::vector<std::string>{"first:7:v", "info", "first:8:", "null"}));
  EXPECT_EQ(center.observerCount("A"), 2u);
}

TEST_F(NotificationCenterTest, RemovedObserversAreNotCalledEvenMidDelivery) {
  int first = 0, second = 0;
  // Declared before the first lambda, which captures it by reference and needs the value assigned
  // below by the time of the post.
  fnd::ObserverToken secondToken = 0;
  auto firstToken = center.addObserver("N", [&](const Notification&) {
    ++first;
    center.removeObserver(secondToken);
  });
  secondToken = center.addObserver("N", [&](const Notification&) { ++second; });
  center.post("N");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  center.removeObserver(firstToken);
  center.post("N");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(center.observerCount("N"), 0u);
}

TEST_F(NotificationCenterTest, AnObserverBagRemovesItsObserversWhenItGoesAway) {
  int calls = 0;
  {
    fnd::ObserverBag bag;
    bag.add("N", [&](const Notification&) { ++calls; });
    bag.add("M", [&](const Notification&) { ++calls; });
    center.post("N");
    center.post("M");
  }
  // The bag's scope has ended, so these two posts must leave calls at 2, one from each name.
  center.post("N");
  center.post("M");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(center.observerCount("N") + center.observerCount("M"), 0u);
}

TEST_F(NotificationCenterTest, AnObserverOfOneSenderHearsOnlyThatSender) {
  int player = 0, other = 0;
  std::vector<std::string> heard;
  // The address of player serves only as the sender's identity; its value plays no part.
  auto mine = center.addObserver("Finished", &player, [&](const Notification& n) {
    heard.push_back("mine");
    (void)n;
  });
  auto any = center.addObserver("Finished", [&](const Notification&) { heard.push_back("any"); });
  // The other sender gives "any", the player gives "mine" then "any" in order of registration, and
  // the post without a sender gives "any".
  center.postFrom(&other, "Finished");
  center.postFrom(&player, "Finished");
  center.post("Finished");  // no sender: only the unfiltered observer
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "mine", "any", "any"}));
  center.removeObserver(mine);
  center.removeObserver(any);
  {
    fnd::ObserverBag bag;
    bag.add("Finished", &player, [&](const Notification&) { heard.push_back("bag"); });
    center.postFrom(&player, "Finished");
  }
  center.postFrom(&player, "Finished");
  EXPECT_EQ(heard.back(), "bag");
  EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
