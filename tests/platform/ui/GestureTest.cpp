/*
 * Sends made-up touches through the test window and checks which states the recognisers report,
 * what they measure and which raw touches the view still hears. The fixture's view sits at (100,
 * 100), so a window point less 100 each way is the point in the view. sendTouch and tapAt take
 * window points, while drag and longPress take a view and points inside it. The clock is manual,
 * so long presses, velocities and the double tap's waiting time depend on the times the tests
 * give.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/LongPressGestureRecognizer.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/PinchGestureRecognizer.hpp"
#include "platform/ui/SwipeGestureRecognizer.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::GestureState;
using ui::Rect;

// A view that records the raw touches that reach it.
class TouchLog : public ui::View {
 public:
  using View::View;
  void touchesBegan(const std::vector<ui::Touch>& t) override { log.push_back("began " + where(t)); }
  void touchesMoved(const std::vector<ui::Touch>& t) override { log.push_back("moved " + where(t)); }
  void touchesEnded(const std::vector<ui::Touch>& t) override { log.push_back("ended " + where(t)); }
  void touchesCancelled(const std::vector<ui::Touch>&) override { log.push_back("cancelled"); }
  std::vector<std::string> log;

 private:
  // Writes only the first touch, turned into this view's coordinates, with fractions cut off by
  // the int casts.
  std::string where(const std::vector<ui::Touch>& t) {
    ui::Point p = t.front().locationIn(this);
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
};

class GestureTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Without the manual clock the exact velocities and the checks just before and after a time
    // limit would depend on how fast the test runs.
    useManualClock();
    view = std::make_shared<TouchLog>(Rect{100, 100, 200, 200});
    window()->addSubview(view);
  }
  std::shared_ptr<TouchLog> view;
  std::vector<std::string> states;
  // Makes a handler that notes the state's name at each report. The state's number is the index
  // into names, so the list must keep the order of GestureState. The handler holds this and must
  // not be called after the fixture is gone.
  ui::GestureRecognizer::Action record() {
    return [this](ui::GestureRecognizer& g) {
      static const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
      states.push_back(names[static_cast<int>(g.state())]);
    };
  }
};

TEST_F(GestureTest, RawTouchesArriveInTheViewsCoordinatesAndFollowTheFinger) {
  // Began at (110, 120) less the view's origin gives 10,20. The later point gives 300,400, which
  // lies outside the 200 by 200 view but is still sent to it.
  window()->sendTouch(ui::TouchPhase::Began, {110, 120});
  window()->sendTouch(ui::TouchPhase::Moved, {400, 500});  // leaves the view, still its touch
  window()->sendTouch(ui::TouchPhase::Ended, {400, 500});
  EXPECT_EQ(view->log, (std::vector<std::string>{"began 10,20", "moved 300,400", "ended 300,400"}));
}

TEST_F(GestureTest, ATapIsRecognisedAtItsPlaceAndCancelsTheViewsTouches) {
  ui::Point at;
  auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer& g) {
    at = g.locationIn(view.get());
    states.push_back("tap");
  });
  view->addGestureRecognizer(tap);
  zt::tapAt(*window(), {150, 160});
  EXPECT_EQ(states, (std::vector<std::string>{"tap"}));
  EXPECT_EQ(at, (ui::Point{50, 60}));
  // The view heard the touch begin, but once the tap is recognised it gets a cancel in place of
  // the end.
  EXPECT_EQ(view->log, (std::vector<std::string>{"began 50,60", "cancelled"}));

  // Moving away is no tap; a recognizer that does not cancel lets the view see the end.
  states.clear();
  view->log.clear();
  tap->cancelsTouchesInView = false;
  zt::drag(view, {10, 10}, {100, 10});
  EXPECT_TRUE(states.empty());
  zt::tapAt(*window(), {150, 160});
  EXPECT_EQ(view->log.back(), "ended 50,60");

  // Double taps need the second tap; a refused touch never reaches the recognizer.
  states.clear();
  tap->numberOfTapsRequired = 2;
  // The last argument is the tap count the touch carries: a count of 1 is not enough, and the tap
  // that carries 2 fires once.
  zt::tapAt(*window(), {150, 160}, 1);
  EXPECT_TRUE(states.empty());
  zt::tapAt(*window(), {150, 160}, 2);
  EXPECT_EQ(states.size(), 1u);
  tap->shouldReceiveTouch = [](const ui::Touch&) { return false; };
  // This tap would fire if it were let in, so the unchanged count shows that the refusal held.
  zt::tapAt(*window(), {150, 160}, 2);
  EXPECT_EQ(states.size(), 1u);
}

TEST_F(GestureTest, ALongPressBeginsOnlyAfterItsDurationOnTheClock) {
  auto press = std::make_shared<ui::LongPressGestureRecognizer>(record());
  press->minimumPressDuration = 0.5;
  view->addGestureRecognizer(press);
  // 0.4 is short of the 0.5 needed, and the failed press is not reported at all. 0.6 passes it,
  // giving began when the time is up and ended at the lift.
  zt::longPress(view, 0.4);
  EXPECT_TRUE(states.empty());
  zt::longPress(view, 0.6);
  EXPECT_EQ(states, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(press->state(), GestureState::Possible);  // ready for the next one
}

TEST_F(GestureTest, APanReportsItsTranslationAndVelocity) {
  ui::Point translation, velocity;
  auto pan = std::make_shared<ui::PanGestureRecognizer>();
  pan->addTarget(record());
  // Both targets hear each report. This one overwrites its values every time, so after the drag
  // they hold the figures of the last report.
  pan->addTarget([&](ui::GestureRecognizer& g) {
    auto& p = static_cast<ui::PanGestureRecognizer&>(g);
    translation = p.translationIn(view.get());
    velocity = p.velocityIn(view.get());
  });
  view->addGestureRecognizer(pan);
  zt::drag(view, {10, 10}, {90, 50}, 4, 0.4);  // 20, 10 per 0.1 s
  // Four steps and a lift make five reports: the first step begins the pan, the other three change
  // it and the lift ends it. The velocity is 20 / 0.1 = 200 across and 10 / 0.1 = 100 down.
  EXPECT_EQ(states, (std::vector<std::string>{"began", "changed", "changed", "changed", "ended"}));
  EXPECT_EQ(translation, (ui::Point{80, 40}));
  EXPECT_NEAR(velocity.x, 200, 0.01);
  EXPECT_NEAR(velocity.y, 100, 0.01);
  EXPECT_EQ(view->log.back(), "cancelled");
}

TEST_F(GestureTest, ASwipeIsRecognisedOnlyInItsDirections) {
  struct Case {
    ui::Point from, to;
    unsigned allowed;
    bool recognised;
  };
  using D = ui::SwipeGestureRecognizer::Direction;
  // The directions are bits that can be joined, as in Left | Right. Up means towards a smaller y,
  // here from 150 to 20.
  const Case cases[] = {
      {{10, 100}, {150, 100}, D::Right, true},           {{150, 100}, {10, 100}, D::Right, false},
      {{150, 100}, {10, 100}, D::Left | D::Right, true}, {{100, 150}, {100, 20}, D::Up, true},
      {{10, 100}, {40, 100}, D::Right, false},  // too short
      {{10, 10}, {150, 150}, D::Right, false},  // diagonal
  };
  for (const auto& c : cases) {
    int count = 0;
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([&](ui::GestureRecognizer&) { ++count; });
    swipe->direction = c.allowed;
    view->addGestureRecognizer(swipe);
    zt::drag(view, c.from, c.to);
    EXPECT_EQ(count, c.recognised ? 1 : 0)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    // The view would otherwise keep the recogniser for the next row, and its handler would write
    // to a count that no longer exists.
    view->removeGestureRecognizer(swipe.get());
  }
}

TEST_F(GestureTest, APinchOfTwoFingersReportsScaleAndVelocity) {
  std::vector<std::string> log;
  auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](ui::GestureRecognizer& g) {
    auto& p = static_cast<ui::PinchGestureRecognizer&>(g);
    // The state's number comes first, so the check on the last entry can read it from the first
    // character.
    log.push_back(std::to_string(int(g.state())) + " " + std::to_string(p.scale()) + " " +
                  std::to_string(p.velocity()));
  });
  bool tapped = false;
  auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { tapped = true; });
  view->addGestureRecognizer(pinch);
  view->addGestureRecognizer(tap);

  // Fingers 100 points apart, around (200, 200) of the window.
  window()->sendTouches(ui::TouchPhase::Began, {{150, 200}, {250, 200}});
  // The gap grows from 100 to 104, a scale of 1.04, which does not yet begin the pinch.
  window()->sendTouches(ui::TouchPhase::Moved, {{148, 200}, {252, 200}});  // too little to begin
  EXPECT_TRUE(log.empty());
  advance(0.5);
  // The gap is now 200 against 100 at the start, so the scale is 2. The middle of the fingers is
  // still (200, 200) in the window, which is (100, 100) in the view.
  window()->sendTouches(ui::TouchPhase::Moved, {{100, 200}, {300, 200}});
  EXPECT_EQ(pinch->state(), GestureState::Began);
  EXPECT_DOUBLE_EQ(pinch->scale(), 2);
  EXPECT_NEAR(pinch->velocity(), 2, 1e-4);  // from 1 to 2 in half a second
  EXPECT_EQ(pinch->locationIn(view.get()), (ui::Point{100, 100}));
  pinch->setScale(1);  // the handler takes the step and starts again from here
  advance(0.25);
  // After the reset the 200 gap counts as 1, so closing to 100 gives 0.5. The change of -0.5 in
  // 0.25 s is a velocity of -2.
  window()->sendTouches(ui::TouchPhase::Moved, {{150, 200}, {250, 200}});
  EXPECT_DOUBLE_EQ(pinch->scale(), 0.5);
  EXPECT_NEAR(pinch->velocity(), -2, 1e-4);
  window()->sendTouches(ui::TouchPhase::Ended, {{150, 200}, {250, 200}});
  // One report each for began, changed and ended; the small first move left none.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back().substr(0, 1), std::to_string(int(GestureState::Ended)));
  EXPECT_FALSE(tapped);  // two fingers are no tap
  EXPECT_EQ(pinch->state(), GestureState::Possible);

  // One finger never pinches, and fingers that do not move apart never begin.
  zt::tapAt(*window(), {200, 200});
  EXPECT_TRUE(tapped);
  window()->sendTouches(ui::TouchPhase::Began, {{150, 200}, {250, 200}});
  window()->sendTouches(ui::TouchPhase::Ended, {{150, 200}, {250, 200}});
  // Neither the one-finger tap nor the two still fingers added a report.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(GestureTest, ASingleTapWaitsForTheDoubleTapToFail) {
  std::vector<std::string> log;
  auto single =
      std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { log.push_back("single"); });
  auto twice =
      std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { log.push_back("double"); });
  twice->numberOfTapsRequired = 2;
  // Holds single back until twice has failed. If twice recognises, single never fires.
  single->requireGestureRecognizerToFail(twice);
  view->addGestureRecognizer(single);
  view->addGestureRecognizer(twice);

  // A lone tap: the single tap comes once the double tap stopped waiting for its second.
  zt::tapAt(*window(), {200, 200});
  EXPECT_TRUE(log.empty());
  // Stops 0.02 short of the limit, and the next step goes 0.02 past it, so the single tap must
  // come between the two.
  advance(ui::TapGestureRecognizer::kMaximumTapInterval - 0.02);
  EXPECT_TRUE(log.empty());
  advance(0.04);
  EXPECT_EQ(log, std::vector<std::string>{"single"});

  // Two taps in time: only the double tap.
  log.clear();
  zt::tapAt(*window(), {200, 200}, 1);
  advance(0.2);
  zt::tapAt(*window(), {200, 200}, 2);
  // Leaves plenty of time for a late single tap to show up if it had not been dropped.
  advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"double"});

  // A tap waiting on a recogniser that cannot happen (a pan that never moved) comes at the lift.
  log.clear();
  auto pan =
      std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer&) { log.push_back("pan"); });
  auto other =
      std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { log.push_back("tap"); });
  // The box ends at 50 and the fixture's view starts at 100, so the touches here reach only the
  // box's recognisers.
  auto box = std::make_shared<ui::View>(Rect{0, 0, 50, 50});
  window()->addSubview(box);
  box->addGestureRecognizer(pan);
  box->addGestureRecognizer(other);
  other->requireGestureRecognizerToFail(pan);
  zt::tapAt(*window(), {20, 20});
  EXPECT_EQ(log, std::vector<std::string>{"tap"});
  // ... and fails when that one recognises.
  log.clear();
  zt::drag(box, {10, 10}, {40, 40});
  advance(1);
  // The pan reports several times during one drag, so only its first entry is checked, along with
  // the absence of a tap.
  EXPECT_EQ(log.front(), "pan");
  EXPECT_EQ(std::count(log.begin(), log.end(), "tap"), 0);
}

}  // namespace
