// Property listeners of the audio session: registered with a context, told on the main run
// loop, and never told again once removed.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/media/AudioSession.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using media::AudioSession;
using media::SessionProperty;

// The route is read when the listener runs, not when the change is made, so it shows what a
// listener sees at that moment.
struct HeardChange {
  std::string who;
  int reason;
  std::string route;
};

// Reaches the listener as a bare pointer, so it has to outlive its registration. Contexts share
// one list, which makes the order between listeners visible.
struct ListenerContext {
  std::string name;
  std::vector<HeardChange>* heard;
};

void recordRouteChange(void* context, SessionProperty property, const fnd::Json& change) {
  // The cast holds because the tests register this function with the address of a ListenerContext.
  auto* self = static_cast<ListenerContext*>(context);
  ASSERT_EQ(property, SessionProperty::AudioRouteChange);
  // A change without a reason would be recorded as -1, which no test here expects.
  self->heard->push_back({self->name, change.value(AudioSession::kRouteChangeReasonKey, -1),
                          AudioSession::shared().currentRoute()});
}

class RouteListenerTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    // The session is shared by the whole process, so it is reset before and after each test to
    // keep one test's state out of the next.
    AudioSession::shared().reset();
  }
  void TearDown() override {
    AudioSession::shared().reset();
    zt::AppTest::TearDown();
  }
  void drain() {
    // Runs turns until one reports that it had nothing to do, so work queued by a listener is
    // finished as well.
    while (fnd::RunLoop::main().runOnce()) {
    }
  }
};

TEST_F(RouteListenerTest, ListenersHearInjectedChangesOnTheRunLoopUntilRemoved) {
  auto& session = AudioSession::shared();
  std::vector<HeardChange> heard;
  ListenerContext first{"first", &heard}, second{"second", &heard};
  session.addPropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &first);
  session.addPropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &second);

  session.injectRouteChange(2, "Speaker");
  EXPECT_EQ(session.currentRoute(), "Speaker") << "the route changes at once";
  EXPECT_TRUE(heard.empty()) << "listeners hear it on a later turn of the run loop";
  drain();
  ASSERT_EQ(heard.size(), 2u);
  // Listeners are told in the order in which they were added.
  EXPECT_EQ(heard[0].who, "first");
  EXPECT_EQ(heard[0].reason, 2);
  EXPECT_EQ(heard[1].who, "second");

  // A code the session has no name for still reaches them as it is.
  heard.clear();
  session.injectRouteChange(42, "Headphone");
  drain();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].reason, 42);
  EXPECT_EQ(heard[0].route, "Headphone");

  // Removal goes by function and context: a change already on its way does not reach the
  // removed one, and the other keeps listening.
  heard.clear();
  // The change is queued before the removal and delivered after it, so delivery has to go by who
  // is still registered at that point.
  session.injectRouteChange(1, "Headset");
  // The function matches but the context does not, so nothing is removed. Both are needed, since
  // two listeners here share one function.
  EXPECT_FALSE(
      session.removePropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, nullptr));
  EXPECT_TRUE(session.removePropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &first));
  EXPECT_FALSE(session.removePropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &first));
  drain();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].who, "second");
  EXPECT_EQ(session.propertyListenerCount(SessionProperty::AudioRouteChange), 1u);
}

TEST_F(RouteListenerTest, AChangeFromAnotherThreadReachesEveryoneOnTheMainThread) {
  auto& session = AudioSession::shared();
  std::vector<HeardChange> heard;
  ListenerContext helper{"helper", &heard};
  session.addPropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &helper);
  std::vector<std::pair<bool, std::string>> told;  // on the main thread, the route then
  // Both kinds of listener are registered, because the one change has to reach each of them.
  auto token = session.addRouteChangeListener([&](media::RouteChangeReason) {
    told.push_back({fnd::RunLoop::main().isMainThread(), session.currentRoute()});
  });
  std::thread device(
      [&] { session.changeRoute("Headphone", false, media::RouteChangeReason::NewDeviceAvailable); });
  // Joining first means the change has been made in full, and that the lists below are not read
  // while the other thread runs.
  device.join();
  EXPECT_TRUE(told.empty()) << "nothing runs on the device's thread";
  drain();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].first);
  EXPECT_EQ(told[0].second, "Headphone");
  // The `false` given to changeRoute is whether an input is available.
  EXPECT_FALSE(session.isInputAvailable());
  ASSERT_EQ(heard.size(), 1u);
  // A property listener gets the reason as a number: NewDeviceAvailable arrives as 1.
  EXPECT_EQ(heard[0].reason, 1);
  EXPECT_EQ(heard[0].route, "Headphone");
  // The session was given a raw pointer to `helper`, so it is removed before that local goes away.
  session.removePropertyListener(SessionProperty::AudioRouteChange, &recordRouteChange, &helper);
}

TEST_F(RouteListenerTest, ActivationFailsWhileATestSaysSoAndTheOverrideFollowsTheCall) {
  auto& session = AudioSession::shared();
  ASSERT_TRUE(session.setActive(true));
  session.setActivationFails(true);
  // The switch affects deactivation too: the call fails and the session stays active.
  EXPECT_FALSE(session.setActive(false));
  EXPECT_TRUE(session.isActive()) << "a failed call changes nothing";
  session.setActivationFails(false);
  EXPECT_TRUE(session.setActive(false));
  EXPECT_FALSE(session.isActive());

  session.overrideOutput(media::RouteOverride::Speaker);
  EXPECT_EQ(session.outputOverride(), media::RouteOverride::Speaker);
  session.overrideOutput(media::RouteOverride::None);
  EXPECT_EQ(session.outputOverride(), media::RouteOverride::None);
}

}  // namespace
