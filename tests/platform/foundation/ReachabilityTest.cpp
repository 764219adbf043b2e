/*
 * Checks how a change of the network status is stored, announced and classified. The fixture
 * observes the change notification and records the posted status, the thread it came on and the
 * status readable at that moment. A change made on the main thread is heard before setStatus()
 * returns, while one from another thread waits for the main run loop to turn.
 */
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Reachability.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::Reachability;

class ReachabilityTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    fnd::NotificationCenter::defaultCenter().addObserver(
        Reachability::kReachabilityChangedNotification, [this](const fnd::Notification& n) {
          posted.push_back(std::any_cast<int>(n.object));
          // Once false it stays false, so a single delivery off the main thread is enough to fail
          // the check.
          onMain = onMain && fnd::RunLoop::main().isMainThread();
          // Read inside the callback: equality with the posted values proves that the new status
          // is stored before observers are told.
          statusSeen.push_back(Reachability::status());
        });
  }
  std::vector<int> posted, statusSeen;
  bool onMain = true;
};

TEST_F(ReachabilityTest, EachChangeIsPostedWithTheNewStatus) {
  // The starting status is 2, so the last call below counts as a change only because 3 came before
  // it.
  EXPECT_EQ(Reachability::status(), 2);
  Reachability::setStatus(0);
  Reachability::setStatus(0);  // no change, no notification
  Reachability::setStatus(3);
  Reachability::setStatus(9);  // not a status
  Reachability::setStatus(-1);
  Reachability::setStatus(2);
  EXPECT_EQ(posted, (std::vector<int>{0, 3, 2}));
  EXPECT_EQ(statusSeen, posted);
  EXPECT_EQ(Reachability::status(), 2);
}

TEST_F(ReachabilityTest, AChangeFromAnotherThreadArrivesOnTheMainThread) {
  std::thread([] { Reachability::setStatus(4); }).join();
  // The join proves that setStatus(4) has returned, yet nothing is heard, because the main loop
  // has not turned since.
  EXPECT_TRUE(posted.empty());
  ASSERT_TRUE(runUntil([&] { return !posted.empty(); }, 2));
  EXPECT_EQ(posted, std::vector<int>{4});
  EXPECT_TRUE(onMain);
  EXPECT_EQ(Reachability::status(), 4);
}

TEST_F(ReachabilityTest, StatusesAreClassifiedAsNoneWlanOrMobile) {
  struct Case {
    int status;
    bool reachable, wlan, mobile;
  };
  // 0 is unreachable, 2 is WLAN, and 1, 3 and 4 are mobile; no status is both WLAN and mobile.
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, true}, Case{2, true, true, false},
                        Case{3, true, false, true}, Case{4, true, false, true}}) {
    SCOPED_TRACE(c.status);
    Reachability::setStatus(c.status);
    EXPECT_EQ(Reachability::isReachable(), c.reachable);
    EXPECT_EQ(Reachability::isWLAN(), c.wlan);
    EXPECT_EQ(Reachability::isMobile(), c.mobile);
  }
}

}  // namespace
