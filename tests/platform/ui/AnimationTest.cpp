/*
 * Runs View::animate against a manually driven clock and compares two readings of the same view:
 * the model value, which takes the target as soon as the changes run, and presentation(), which
 * holds what is on screen at the present time. advance() moves the clock, while settle() lets
 * pending completions run. Completions append to local lists or counters, so a test can check how
 * often they ran, in what order and with which finished flag. Each test gets a fresh 100 by 100
 * view in the window.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/View.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::AnimationCurve;
using ui::AnimationOptions;
using ui::Color;
using ui::Rect;
using ui::Transform;
using ui::View;

class AnimationTest : public zt::UiTest {
 protected:
  // The base set-up comes first because window() is used below, and the clock is made manual
  // before a test can start an animation on it.
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    view = std::make_shared<View>(Rect{0, 0, 100, 100});
    window()->addSubview(view);
  }
  std::shared_ptr<View> view;
  // With a linear curve the share of the time is the share of the way, so the half-way values in
  // the tests can be worked out by hand.
  static AnimationOptions linear() { return {.curve = AnimationCurve::Linear}; }
};

TEST_F(AnimationTest, AFadeMovesOnTheClockWhileTheModelAnswersTheTarget) {
  std::vector<bool> completions;
  View::animate(
      1.0, linear(), [&] { view->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_EQ(view->presentation().alpha, 1);
  EXPECT_TRUE(view->hasAnimations());
  EXPECT_EQ(View::runningAnimationCount(), 1);
  advance(0.5);
  EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.5);
  EXPECT_TRUE(completions.empty());
  advance(0.5);
  EXPECT_EQ(view->presentation().alpha, 0);
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_FALSE(view->hasAnimations());
  EXPECT_EQ(View::runningAnimationCount(), 0);
}

// Each animatable property, half way on a linear and on the eased curve (which is symmetric:
// half the time is half the way, a quarter of the time less than a quarter).
TEST_F(AnimationTest, EveryAnimatablePropertyIsBetweenItsEndsOnTheWay) {
  // One row of the table: change sets the target inside an animation, and measure reduces the
  // presentation to one number. from and to must differ, as the progress below is divided by their
  // distance.
  struct Case {
    std::string name;
    std::function<void()> change;
    std::function<double(const View::Presentation&)> measure;
    double from, to;
  };
  // The colour row starts from no colour at all. Its measure gives -1 for a missing colour but
  // expects 0 at the start, so the presentation must already hold a fully transparent colour when
  // the animation begins.
  std::vector<Case> cases = {
      {"frame slide",
       [&] {
         view->setFrame({200, 0, 100, 100});
       },
       [](const View::Presentation& p) { return p.frame().x(); }, 0, 200},
      {"bounds grow",
       [&] {
         view->setBounds({0, 0, 300, 100});
       },
       [](const View::Presentation& p) { return p.bounds.width(); }, 100, 300},
      {"transform", [&] { view->setTransform(Transform::scale(3, 3)); },
       [](const View::Presentation& p) { return p.transform.a; }, 1, 3},
      {"background colour", [&] { view->setBackgroundColor(Color::rgba(1, 0, 0)); },
       [](const View::Presentation& p) { return p.backgroundColor ? p.backgroundColor->a : -1; }, 0, 1},
  };
  for (AnimationCurve curve : {AnimationCurve::Linear, AnimationCurve::EaseInOut}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Set outside an animation, these put the start values back at once; otherwise a case would
      // begin where the one before it ended.
      view->setFrame({0, 0, 100, 100});
      view->setTransform({});
      view->setBackgroundColor(std::nullopt);
      View::animate(2.0, AnimationOptions{.curve = curve}, c.change);
      EXPECT_DOUBLE_EQ(c.measure(view->presentation()), c.from);
      advance(0.5);
      // Progress as a share of the way, so one check fits all rows: the linear slide stands at x
      // 50 after 0.5 of 2 seconds, and (50 - 0) / (200 - 0) is 0.25. Eased, it must still be short
      // of x 40.
      double quarter = (c.measure(view->presentation()) - c.from) / (c.to - c.from);
      if (curve == AnimationCurve::Linear)
        EXPECT_NEAR(quarter, 0.25, 1e-9);
      else
        EXPECT_LT(quarter, 0.2);
      advance(0.5);
      EXPECT_NEAR(c.measure(view->presentation()), (c.from + c.to) / 2, 1e-6);
      advance(1.0);
      EXPECT_DOUBLE_EQ(c.measure(view->presentation()), c.to);
      EXPECT_FALSE(view->hasAnimations());
    }
  }
}

TEST_F(AnimationTest, ALaterAnimationTakesOverFromTheValueOnScreen) {
  std::vector<std::string> events;
  View::animate(
      1.0, linear(),
      [&] {
        view->setFrame({100, 0, 100, 100});
      },
      [&](bool finished) { events.push_back(finished ? "slide" : "slide-interrupted"); });
  advance(0.5);  // on screen at x 50
  // The second slide has to start from the 50 on screen, not from the model's 100. Half a second
  // later it is then at 25; from 100 it would be at 50.
  View::animate(
      1.0, linear(),
      [&] {
        view->setFrame({0, 0, 100, 100});
      },
      [&](bool finished) { events.push_back(finished ? "back" : "back-interrupted"); });
  EXPECT_DOUBLE_EQ(view->presentation().frame().x(), 50);
  EXPECT_EQ(view->frame().x(), 0);
  // Delivers the completion of the displaced slide without using up animation time: the next half
  // second still covers exactly half of the way back.
  settle();
  EXPECT_EQ(events, std::vector<std::string>{"slide-interrupted"});
  advance(0.5);
  EXPECT_DOUBLE_EQ(view->presentation().frame().x(), 25);
  advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"slide-interrupted", "back"}));
  EXPECT_EQ(view->presentation().frame().x(), 0);

  // A change made without animation also ends a running one, and shows at once.
  View::animate(
      1.0, [&] { view->setAlpha(0); },
      [&](bool finished) { events.push_back(finished ? "fade" : "fade-cut"); });
  view->setAlpha(0.7);
  EXPECT_EQ(view->presentation().alpha, 0.7);
  settle();
  EXPECT_EQ(events.back(), "fade-cut");
}

TEST_F(AnimationTest, OneCompletionForSeveralPropertiesAndViews) {
  auto other = std::make_shared<View>(Rect{0, 0, 10, 10});
  window()->addSubview(other);
  int calls = 0;
  bool result = false;
  // Three changes on two views form one group with a single completion, which waits for the last
  // of them.
  View::animate(
      0.4,
      [&] {
        view->setAlpha(0.5);
        view->setCenter({10, 10});
        other->setAlpha(0.2);
      },
      [&](bool finished) { ++calls, result = finished; });
  // Taking over one member leaves the rest running; the completion then says unfinished.
  View::animate(0.2, [&] { other->setAlpha(1); });
  // The 0.2 second takeover is over by now, but the alpha and centre of the first view run until
  // 0.4, so the group is still open.
  advance(0.3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(view->hasAnimations());
  advance(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
}

TEST_F(AnimationTest, DelayRepeatAndAutoreverse) {
  bool done = false;
  View::animate(
      1.0, {.delay = 0.5, .curve = AnimationCurve::Linear}, [&] { view->setAlpha(0); },
      [&](bool) { done = true; });
  // The delay comes before the duration: the fade starts at 0.5, is half way at 1.0 and ends at
  // 1.5.
  advance(0.5);
  EXPECT_EQ(view->presentation().alpha, 1);  // still waiting
  advance(0.5);
  EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.5);
  advance(0.5);
  EXPECT_TRUE(done);

  // Autoreverse goes there and back, then shows the model value.
  view->setAlpha(1);
  done = false;
  View::animate(
      1.0, {.curve = AnimationCurve::Linear, .autoreverse = true}, [&] { view->setAlpha(0); },
      [&](bool) { done = true; });
  // Each leg lasts the full second: alpha reaches 0 after 1.0 and is back at 0.5 after 1.5. The
  // completion comes at 2.0, where the view jumps from 1 to the model's 0.
  advance(1.5);
  EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.5);
  EXPECT_FALSE(done);
  advance(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(view->presentation().alpha, 0);

  // A repeating pulse never completes on its own.
  int pulses = 0;
  // A finished completion would add 100 and an interrupted one adds 1, so the final 1 means a
  // single call, with false.
  View::animate(
      1.0, {.curve = AnimationCurve::Linear, .repeat = true, .autoreverse = true}, [&] { view->setAlpha(1); },
      [&](bool finished) { pulses += finished ? 100 : 1; });
  // There and back takes 2 seconds, so 10.25 is five whole rounds and a quarter of the way from 0
  // up to 1.
  advance(10.25);
  EXPECT_NEAR(view->presentation().alpha, 0.25, 1e-5);
  EXPECT_EQ(pulses, 0);
  view->setAlpha(0.5);
  settle();
  EXPECT_EQ(pulses, 1);
}

TEST_F(AnimationTest, AnAnimationNestedInsideAnotherTakesOverItsPropertyAndBothCompleteOnce) {
  std::vector<std::string> events;
  View::animate(
      1.0, linear(),
      [&] {
        view->setAlpha(0.5);
        View::animate(
            0.5, linear(), [&] { view->setAlpha(0); },
            [&](bool finished) { events.push_back(finished ? "inner" : "inner-cut"); });
      },
      [&](bool finished) { events.push_back(finished ? "outer" : "outer-cut"); });
  // The inner animation took the only property of the outer one, which therefore ends unfinished
  // at once instead of after its second.
  settle();
  EXPECT_EQ(events, std::vector<std::string>{"outer-cut"});
  EXPECT_EQ(View::runningAnimationCount(), 1);
  advance(0.5);
  // Goes well past the time the outer animation would have ended, to show that it does not
  // complete again.
  advance(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"outer-cut", "inner"}));
  EXPECT_EQ(View::runningAnimationCount(), 0);
}

TEST_F(AnimationTest, NothingToMoveCompletesOnTheNextTurnInOrder) {
  std::vector<std::string> events;
  View::animate(0.3, {}, [&](bool f) { events.push_back(f ? "empty" : "?"); });
  View::animate(
      0, [&] { view->setAlpha(0.3); }, [&](bool f) { events.push_back(f ? "instant" : "?"); });
  // Hiding is not animated, so this completes as finished without waiting for its 0.3 seconds.
  View::animate(
      0.3, [&] { view->setHidden(true); }, [&](bool f) { events.push_back(f ? "hidden" : "?"); });
  EXPECT_EQ(view->presentation().alpha, 0.3);
  // No completion runs inside animate() itself, even when there is nothing to wait for; they come
  // later, in the order of the calls.
  EXPECT_TRUE(events.empty());
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"empty", "instant", "hidden"}));
  EXPECT_EQ(View::runningAnimationCount(), 0);
}

TEST_F(AnimationTest, AViewThatGoesAwayEndsItsAnimationsUnfinished) {
  std::vector<bool> results;
  auto gone = std::make_shared<View>(Rect{0, 0, 10, 10});
  View::animate(
      1.0, [&] { gone->setAlpha(0); }, [&](bool finished) { results.push_back(finished); });
  View::animate(
      1.0, {.repeat = true},
      [&] {
        gone->setCenter({50, 50});
      },
      [&](bool finished) { results.push_back(finished); });
  EXPECT_EQ(View::runningAnimationCount(), 2);
  // Drops the test's reference, and the view has to go with it: a running animation must not keep
  // its view alive. The repeating one would otherwise never end.
  gone.reset();
  settle();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(View::runningAnimationCount(), 0);  // the desktop host stops drawing every frame
}

}  // namespace
