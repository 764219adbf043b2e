/*
 * Drives a container that moves a content screen aside to reveal a menu on its left or right, and
 * checks flags, geometry and delegate reports. The fixture makes the container the window's root
 * with a recording delegate; tests then open and close menus by direct calls, synthetic touches or
 * the content button. Time moves only when a test advances it, so a request can be placed in the
 * middle of a running animation. Flags and frames are read after finishAnimations() unless the
 * state on the way is the point. Edge pans are taken only while the container is closed, so a test
 * closes an open menu before it pans again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/KitInteraction.hpp"
#include "src/kit/SlideMenu.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Keeps the menu controllers in the order they were reported, one list per callback. Separate will
// and did lists let a test tell a close that has only begun from one that has ended.
class Reports : public SlideMenuDelegate {
 public:
  void didRecognizePanGesture(SlideMenu&, ui::PanGestureRecognizer&) override { ++pans; }
  void willShowMenuViewController(SlideMenu&, const ui::ViewControllerRef& m) override {
    willShow.push_back(m);
  }
  void didShowMenuViewController(SlideMenu&, const ui::ViewControllerRef& m) override {
    didShow.push_back(m);
  }
  void willHideMenuViewController(SlideMenu&, const ui::ViewControllerRef& m) override {
    willHide.push_back(m);
  }
  void didHideMenuViewController(SlideMenu&, const ui::ViewControllerRef& m) override {
    didHide.push_back(m);
  }
  int pans = 0;
  std::vector<ui::ViewControllerRef> willShow, didShow, willHide, didHide;
};

class SlideMenuTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    menu = SlideMenu::initWithContentViewController(content, left, right);
    menu->delegate = reports;
    window()->setRootViewController(menu);
    settle();
  }
  // Animations are finished first because input is ignored while one runs. After that, a true here
  // means some open or close switched input off without switching it on again.
  void TearDown() override {
    finishAnimations();
    EXPECT_FALSE(KitInteraction::isIgnoringInteractionEvents());
    kt::KitTest::TearDown();
  }

  // A finger down at x, then through the other points, and up; each move takes 20 ms.
  void pan(double from, const std::vector<double>& through) {
    window()->sendTouch(ui::TouchPhase::Began, {from, 300});
    double last = from;
    for (double x : through) {
      // The clock moves between touches so that the recognizer can derive a velocity; its sign
      // decides some of the outcomes below.
      advance(0.02);
      window()->sendTouch(ui::TouchPhase::Moved, {x, 300});
      last = x;
    }
    advance(0.02);
    window()->sendTouch(ui::TouchPhase::Ended, {last, 300});
  }
  // 0 while closed, positive when the content has moved right to show the left menu, negative for
  // the right one.
  double contentX() const { return menu->contentViewContainer()->frame().x(); }

  ui::ViewControllerRef content = std::make_shared<ui::ViewController>();
  ui::ViewControllerRef left = std::make_shared<ui::ViewController>();
  ui::ViewControllerRef right = std::make_shared<ui::ViewController>();
  std::shared_ptr<Reports> reports = std::make_shared<Reports>();
  std::shared_ptr<SlideMenu> menu;
};

// 59 and 61 bracket the release threshold of 60. Below it the content goes home whichever way the
// finger was moving. Beyond it a menu opens only if the last move still led outwards: 61 with +1
// opens the left menu, 61 with -1 closes. Negative offsets mirror this for the right menu.
TEST_F(SlideMenuTest, ReleasedPanSettlesByPositionThresholdAndVelocity) {
  enum class Outcome { CloseAtOnce, CloseAnimated, OpenLeft, OpenRight };
  struct Case {
    double x;
    int velocity;  // the sign of the finger's last move
    Outcome outcome;
  };
  const Case cases[] = {
      {0, +1, Outcome::CloseAtOnce},    {0, -1, Outcome::CloseAtOnce},     {59, +1, Outcome::CloseAnimated},
      {59, -1, Outcome::CloseAnimated}, {-59, +1, Outcome::CloseAnimated}, {-59, -1, Outcome::CloseAnimated},
      {61, +1, Outcome::OpenLeft},      {61, -1, Outcome::CloseAnimated},  {-61, +1, Outcome::CloseAnimated},
      {-61, -1, Outcome::OpenRight},
  };
  // Without content scaling the content frame's x is the finger's travel.
  menu->scaleContentView = false;
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + " velocity " + std::to_string(c.velocity));
    // For x = 0 the offset names no side, so the sign of the velocity picks the edge the finger
    // starts from.
    const bool fromLeft = c.x > 0 || (c.x == 0 && c.velocity > 0);
    // Both starts are 15 points from their edge of the 320 point width, close enough for the pan
    // to be taken.
    const double start = fromLeft ? 15 : 305;
    const double dir = fromLeft ? 1 : -1;
    // The lists keep growing from case to case, so the size checks below need them empty.
    reports->didHide.clear();
    reports->didShow.clear();
    // The first move leads away from the edge so that the pan begins towards the wanted side; the
    // last one is 10 points in the direction of the velocity. For x = 61 and velocity -1 the
    // finger goes 15, 30, 86, 76: a travel of 61 with a final move to the left.
    pan(start, {start + 15 * dir, start + c.x - 10 * c.velocity, start + c.x});
    switch (c.outcome) {
      // The content is already at home, so there is nothing to animate: the hide is reported
      // within the release itself and input is never held back.
      case Outcome::CloseAtOnce:
        EXPECT_EQ(reports->didHide.size(), 1u);
        EXPECT_FALSE(KitInteraction::isIgnoringInteractionEvents());
        break;
      // Here the report has to wait for the end of the animation, and input is ignored until then.
      case Outcome::CloseAnimated:
        EXPECT_TRUE(reports->didHide.empty());
        EXPECT_TRUE(KitInteraction::isIgnoringInteractionEvents());
        break;
      default:
        break;
    }
    finishAnimations();
    const bool opensLeft = c.outcome == Outcome::OpenLeft, opensRight = c.outcome == Outcome::OpenRight;
    EXPECT_EQ(menu->isLeftMenuVisible(), opensLeft);
    EXPECT_EQ(menu->isRightMenuVisible(), opensRight);
    EXPECT_EQ(menu->isVisible(), opensLeft || opensRight);
    if (opensLeft || opensRight) {
      ASSERT_EQ(reports->didShow.size(), 1u);
      EXPECT_EQ(reports->didShow[0], opensLeft ? left : right);
      // The next case starts with an edge pan, which an open menu would refuse.
      menu->hideMenuViewController();
      finishAnimations();
    } else {
      EXPECT_EQ(reports->didHide.size(), 1u);
      // Equal to the bounds means that both the shift and any scaling have been undone.
      EXPECT_EQ(menu->contentViewContainer()->frame(), menu->view()->bounds());
    }
    EXPECT_FALSE(KitInteraction::isIgnoringInteractionEvents());
  }
}

TEST_F(SlideMenuTest, PanScalesTheContentWithinItsLimits) {
  menu->contentViewScaleValue = 0.5;
  window()->sendTouch(ui::TouchPhase::Began, {10, 300});
  for (double x : {30.0, 200.0, 330.0}) {
    advance(0.02);
    window()->sendTouch(ui::TouchPhase::Moved, {x, 300});
  }
  // However small the scale value, a pan stops at 0.836.
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->transform().a, 0.836);
  // A finger moving right uncovers the left menu, so that one has to be visible and the right one
  // hidden, or both would show behind the content.
  EXPECT_FALSE(left->view()->isHidden());
  EXPECT_TRUE(right->view()->isHidden());
  EXPECT_GT(menu->menuViewContainer()->alpha(), 0.9);
  ASSERT_FALSE(reports->willShow.empty());
  EXPECT_EQ(reports->willShow.front(), left);
  window()->sendTouch(ui::TouchPhase::Ended, {330, 300});
  finishAnimations();
  menu->hideMenuViewController();
  finishAnimations();

  // 0.9 lies above the pan's own floor of 0.836, so this time the configured value is the limit.
  // With bouncing off, a finger that travels 320 points must not shrink the content any further.
  menu->contentViewScaleValue = 0.9;
  menu->bouncesHorizontally = false;
  window()->sendTouch(ui::TouchPhase::Began, {10, 300});
  for (double x : {30.0, 330.0}) {
    advance(0.02);
    window()->sendTouch(ui::TouchPhase::Moved, {x, 300});
  }
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->transform().a, 0.9);
  window()->sendTouch(ui::TouchPhase::Ended, {330, 300});
}

TEST_F(SlideMenuTest, PanStartsOnlyAtAnEdgeOfAClosedContainer) {
  pan(160, {200, 260});  // from the middle
  EXPECT_EQ(reports->pans, 0);
  EXPECT_EQ(contentX(), 0);

  menu->panFromEdge = false;
  // With the flag off even a start 10 points from the edge is refused.
  pan(10, {40, 100});
  EXPECT_EQ(reports->pans, 0);
  menu->panFromEdge = true;

  menu->presentLeftMenuViewController();
  finishAnimations();
  ASSERT_TRUE(menu->isLeftMenuVisible());
  const double open = contentX();
  // The start at 315 is near the right edge, so it is the open left menu that refuses the pan. The
  // offset is compared with the open position, not with 0.
  pan(315, {280, 200});  // while a menu shows
  EXPECT_EQ(reports->pans, 0);
  EXPECT_EQ(contentX(), open);
  menu->hideMenuViewController();
  finishAnimations();

  // The same touches as in the refused pan above, now taken. This shows that the flag was the
  // reason before, not the path of the finger.
  pan(10, {40, 100});
  EXPECT_GT(reports->pans, 0);
  finishAnimations();
}

TEST_F(SlideMenuTest, ASwipeBackOfTheContentStackTakesPrecedence) {
  auto nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  menu->setContentViewController(nav);
  // The second screen is what makes a swipe back possible; with the root alone there would be
  // nothing to go back to.
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  settle();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  pan(315, {290, 200});
  EXPECT_EQ(reports->pans, 0);
  // The container reaches every screen inside it through the parent chain.
  EXPECT_EQ(UIViewControllerSlideMenu::slideMenuViewController(*nav->topViewController()), menu);
}

TEST_F(SlideMenuTest, ExpandedMenuLocksThePanAcrossACloseUntilAReturn) {
  // In spite of its name this call leaves the left menu showing. It expands the menu by shrinking
  // the content and pushing it off to the right.
  menu->hideleftViewController();
  EXPECT_TRUE(KitInteraction::isIgnoringInteractionEvents());
  finishAnimations();
  // True stands for locked: edge pans are refused while it is set and taken again once it is
  // false, as the pans below show.
  EXPECT_TRUE(menu->panGestureEnableds);
  EXPECT_TRUE(menu->isLeftMenuVisible());
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->transform().a, 0.2);
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->center().x, 320 + 30 + 50);
  // At a scale of 0.2 the content is 64 points wide, so with its centre at 400 its left edge is at
  // 400 - 32 = 368.
  EXPECT_GE(contentX(), 320);  // wholly off the screen

  // Closing does not lift the lock, so the following pan is refused although no menu is open.
  menu->hideMenuViewController();
  finishAnimations();
  ASSERT_FALSE(menu->isVisible());
  pan(10, {40, 100});
  EXPECT_EQ(reports->pans, 0);  // not even reported
  EXPECT_EQ(contentX(), 0);

  // The return from the expanded state brings the content partly back, to scale 0.79 and centre
  // 410, and this is the step that lifts the lock.
  menu->showleftViewController();
  finishAnimations();
  EXPECT_FALSE(menu->panGestureEnableds);
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->transform().a, 0.79);
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->center().x, 320 - 30 + 120);
  menu->hideMenuViewController();
  finishAnimations();
  pan(10, {40, 100});
  EXPECT_GT(reports->pans, 0);
}

TEST_F(SlideMenuTest, ClosingReportsTheSideThatShowedUnlessReopened) {
  menu->presentRightMenuViewController();
  finishAnimations();
  ASSERT_TRUE(menu->isRightMenuVisible());
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->center().x, -70 - 30);
  // The effects are on the content only while a menu is open. The close has to remove them, or
  // they would add up with each opening.
  EXPECT_EQ(menu->contentMotionEffects().size(), 2u);
  menu->hideMenuViewController();
  finishAnimations();
  // The hide call names no side; the container has to remember which menu was showing.
  EXPECT_EQ(reports->willHide, (std::vector<ui::ViewControllerRef>{right}));
  EXPECT_EQ(reports->didHide, (std::vector<ui::ViewControllerRef>{right}));
  EXPECT_TRUE(menu->contentMotionEffects().empty());

  // A tap on the content during the left reveal closes it for good: the reveal's end changes
  // no flag and reports nothing, and edge pans are taken again.
  menu->presentLeftMenuViewController();
  // Stops inside the reveal, before its end could report the menu as shown.
  advance(0.1);
  zt::tapAt(*window(), {310, 300});
  finishAnimations();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(menu->isLeftMenuVisible());
  EXPECT_EQ(menu->contentViewContainer()->frame(), menu->view()->bounds());
  EXPECT_EQ(reports->willHide.back(), left);
  // Still only the right menu from before: the interrupted left reveal never counts as shown, yet
  // its will-hide and did-hide are reported.
  EXPECT_EQ(reports->didShow, (std::vector<ui::ViewControllerRef>{right}));
  EXPECT_EQ(reports->didHide, (std::vector<ui::ViewControllerRef>{right, left}));
  EXPECT_TRUE(menu->contentMotionEffects().empty());
  pan(5, {60, 140, 200});
  finishAnimations();
  EXPECT_TRUE(menu->isLeftMenuVisible());
  menu->hideMenuViewController();
  finishAnimations();

  // A menu opened again before the close has ended takes the close's did-hide away.
  menu->presentLeftMenuViewController();
  finishAnimations();
  // No time passes between the close and the next opening, so the close is overtaken before its
  // animation can end. The count taken here must not grow.
  const auto hidden = reports->didHide.size();
  menu->hideMenuViewController();
  menu->presentRightMenuViewController();
  finishAnimations();
  EXPECT_TRUE(menu->isRightMenuVisible());
  EXPECT_EQ(reports->didHide.size(), hidden);
  menu->hideMenuViewController();
  finishAnimations();

  menu->presentLeftMenuViewController();
  finishAnimations();
  EXPECT_DOUBLE_EQ(menu->contentViewContainer()->center().x, 320 + 30 + 70);
  EXPECT_TRUE(menu->isLeftMenuVisible());

  // The content button closes an open menu.
  ASSERT_TRUE(menu->contentButton()->superview());
  // Sends the event directly, so the check does not depend on where the moved content lies on the
  // screen.
  menu->contentButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  finishAnimations();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(reports->didHide.back(), left);
}

// Opened, closed and opened again before any animation has ended: the last request decides
// where the content settles, what the flags say and what is reported.
TEST_F(SlideMenuTest, TheLastOfQuickOpensAndClosesDecides) {
  struct Case {
    const char* what;
    // A pointer to the opening method lets both sides run through the same sequence.
    void (SlideMenu::*open)();
    bool left;
    double centerX;
  };
  const Case cases[] = {
      {"left reveal", &SlideMenu::presentLeftMenuViewController, true, 320 + 30 + 70},
      {"right reveal", &SlideMenu::presentRightMenuViewController, false, -70 - 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reports pile up over both cases, so the checks compare with the counts at the start of each.
    const auto shown = reports->didShow.size(), hidden = reports->didHide.size();
    ((*menu).*c.open)();
    advance(0.05);
    menu->hideMenuViewController();
    advance(0.05);
    ((*menu).*c.open)();
    finishAnimations();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->isLeftMenuVisible(), c.left);
    EXPECT_EQ(menu->isRightMenuVisible(), !c.left);
    EXPECT_DOUBLE_EQ(menu->contentViewContainer()->center().x, c.centerX);
    // Two openings but one did-show, and no did-hide for the close between them: requests that
    // were overtaken report no ending.
    EXPECT_EQ(reports->didShow.size(), shown + 1);
    EXPECT_EQ(reports->didHide.size(), hidden);
    EXPECT_FALSE(KitInteraction::isIgnoringInteractionEvents());

    // Open and closed again at once: closed, and taking edge pans.
    menu->hideMenuViewController();
    advance(0.05);
    ((*menu).*c.open)();
    advance(0.05);
    menu->hideMenuViewController();
    finishAnimations();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->isLeftMenuVisible());
    EXPECT_FALSE(menu->isRightMenuVisible());
    EXPECT_EQ(menu->contentViewContainer()->frame(), menu->view()->bounds());
    // Two closes were asked for and one is reported, the one that was allowed to finish.
    EXPECT_EQ(reports->didHide.size(), hidden + 1);
    EXPECT_FALSE(KitInteraction::isIgnoringInteractionEvents());
    // A pan of 195 points from the edge, far beyond the threshold, proves that the quick sequence
    // left no state behind that blocks panning.
    pan(5, {60, 140, 200});
    finishAnimations();
    EXPECT_TRUE(menu->isLeftMenuVisible());
    menu->hideMenuViewController();
    finishAnimations();
  }
}

TEST_F(SlideMenuTest, TheCategoryFindsTheEnclosingContainerOrDoesNothing) {
  // This controller has no parent, so the lookup finds no container and the calls made through it
  // must have no effect on the fixture's menu.
  auto loose = std::make_shared<ui::ViewController>();
  EXPECT_EQ(UIViewControllerSlideMenu::slideMenuViewController(*loose), nullptr);
  UIViewControllerSlideMenu::presentLeftMenuViewController(*loose);
  UIViewControllerSlideMenu::hideRightViewController(*loose);
  EXPECT_TRUE(reports->willShow.empty());
  EXPECT_FALSE(menu->panGestureEnableds);

  EXPECT_EQ(UIViewControllerSlideMenu::slideMenuViewController(*content), menu);
  // The search starts at the parent: a container does not count as enclosing itself.
  EXPECT_EQ(UIViewControllerSlideMenu::slideMenuViewController(*menu), nullptr);

  // From inside, replacing the content always cross-fades.
  auto next = std::make_shared<ui::ViewController>();
  // False is passed as the last argument, yet the old content is still in place right afterwards
  // and is replaced only when the animation has ended.
  UIViewControllerSlideMenu::setContentViewController(*content, next, false);
  EXPECT_EQ(menu->contentViewController(), content);
  finishAnimations();
  EXPECT_EQ(menu->contentViewController(), next);
  EXPECT_DOUBLE_EQ(next->view()->alpha(), 1.0);
  // The old screen has to leave the parent chain and the new one join it, because the lookup used
  // below for next follows that chain.
  EXPECT_EQ(content->parentViewController(), nullptr);
  EXPECT_EQ(next->parentViewController(), menu);

  // Without a right menu the return does nothing.
  menu->setRightMenuViewController(nullptr);
  UIViewControllerSlideMenu::showRightViewController(*next);
  finishAnimations();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(menu->supportedInterfaceOrientations(), ui::OrientationMask::Portrait);
}

}  // namespace
