/*
 * Runs view controllers through window roots, navigation stacks, tabs, modal presentation and
 * child containment, and compares the exact order of their life cycle calls. Screens write into
 * one log shared by the fixture, so a check covers the order between controllers as well as within
 * one. A test acts, takes the log, lets the transition end and takes the log again, which
 * separates the will-phase from the did-phase. Navigation slides are ended with
 * finishTransitions(), modal ones with settle(). Other tests look at frames, touches, bars and the
 * status bar style.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Log = std::vector<std::string>;

// A controller of any kind that writes its life cycle into a shared log.
template <typename Base>
class Logged : public Base {
 public:
  // Name and log come first and the remaining arguments go to Base, so one template serves plain
  // screens and tab controllers alike.
  template <typename... Args>
  Logged(std::string name, Log& log, Args&&... args)
      : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(log) {}
  // These overrides do not call Base's versions. The tests with a logged tab controller still
  // expect its screens to be told, so passing appearance on to children must not depend on them.
  void viewDidLoad() override { write("load"); }
  void viewWillAppear(bool) override { write("willAppear"); }
  void viewDidAppear(bool) override { write("didAppear"); }
  void viewWillDisappear(bool) override { write("willDisappear"); }
  void viewDidDisappear(bool) override { write("didDisappear"); }
  // A null parent means the controller is being taken out of its container, and it is logged under
  // a different word.
  void willMoveToParentViewController(ui::ViewController* p) override { write(p ? "willMove" : "willLeave"); }
  void didMoveToParentViewController(ui::ViewController* p) override { write(p ? "didMove" : "didLeave"); }
  bool logMoves = false;

 private:
  void write(const std::string& what) {
    // Parent changes are recognised by their wording, so a new event name containing Move or Leave
    // would be dropped as well unless logMoves is set.
    bool move = what.find("Move") != std::string::npos || what.find("Leave") != std::string::npos;
    if (!move || logMoves) log_.push_back(name_ + " " + what);
  }
  std::string name_;
  // Held by reference, so the log must outlive every call made on the controller.
  Log& log_;
};

using Screen = Logged<ui::ViewController>;

class ViewControllerTest : public zt::UiTest {
 protected:
  std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
  // A navigation controller (itself silent) shown as the window's root.
  std::shared_ptr<ui::NavigationController> navRoot(const ui::ViewControllerRef& root) {
    auto nav = ui::make<ui::NavigationController>(root);
    window()->setRootViewController(nav);
    // Drops what loading and showing the root has written, so a test starts from an empty log.
    log.clear();
    return nav;
  }
  Log take() {
    Log out;
    // The swap also empties the shared log, so each check sees only the calls made since the last
    // one.
    out.swap(log);
    return out;
  }
  Log log;
};

TEST_F(ViewControllerTest, TheWindowsRootAppearsWhenShownAndWhenReplaced) {
  // A window of its own, because the test needs one that has not been shown.
  auto hidden = std::make_shared<ui::Window>();
  auto first = screen("A");
  hidden->setRootViewController(first);
  EXPECT_EQ(take(), (Log{"A load"}));  // a hidden window shows nothing yet
  hidden->makeKeyAndVisible();
  EXPECT_EQ(take(), (Log{"A willAppear", "A didAppear"}));
  EXPECT_EQ(first->view()->superview(), hidden);

  auto second = screen("B");
  hidden->setRootViewController(second);
  // B is loaded only after A has been told that it will go, and both did-calls wait until both
  // will-calls are done.
  EXPECT_EQ(take(), (Log{"A willDisappear", "B load", "B willAppear", "A didDisappear", "B didAppear"}));
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(second->view()->frame(), hidden->bounds());
}

TEST_F(ViewControllerTest, PushAndPopRunTheAppearanceCallsInOrder) {
  auto a = screen("A");
  auto nav = navRoot(a);
  auto b = screen("B");
  b->logMoves = true;

  // Animated: the did-phase and the move into place wait for the end of the slide.
  nav->pushViewController(b, true);
  // The parent is announced before the view is loaded. A logs no moves, so a line about its parent
  // would not show up here.
  EXPECT_EQ(take(), (Log{"B willMove", "B load", "A willDisappear", "B willAppear"}));
  // settle() alone does not bring a navigation slide to its end; finishTransitions() does.
  settle();
  EXPECT_TRUE(take().empty()) << "the slide takes its time";
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(take(), (Log{"A didDisappear", "B didAppear", "B didMove"}));
  EXPECT_EQ(b->navigationController(), nav);
  // A covered screen stays in the stack, but its view is taken out of the hierarchy.
  EXPECT_EQ(a->view()->superview(), nullptr);

  // The popped controller is returned at once, while its view is still sliding and its didLeave is
  // still to come.
  EXPECT_EQ(nav->popViewController(true), b);
  EXPECT_EQ(take(), (Log{"B willLeave", "B willDisappear", "A willAppear"}));
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(take(), (Log{"B didDisappear", "A didAppear", "B didLeave"}));
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_EQ(nav->popViewController(false), nullptr);  // the root stays
  EXPECT_TRUE(log.empty());

  // Without animation everything happens at once; a view loads only once.
  nav->pushViewController(b, false);
  // There is no "B load" here because b kept its view from the first push.
  EXPECT_EQ(take(), (Log{"B willMove", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear",
                         "B didMove"}));
}

TEST_F(ViewControllerTest, PoppingSeveralScreensTellsOnlyTheTopAndTheNewTop) {
  auto a = screen("A");
  auto nav = navRoot(a);
  auto b = screen("B"), c = screen("C");
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  take();
  auto popped = nav->popToRootViewController(false);
  // The popped screens are listed from the bottom up, b before c.
  EXPECT_EQ(popped, (std::vector<ui::ViewControllerRef>{b, c}));
  // B went out of sight when C covered it, so it hears nothing about appearance now.
  EXPECT_EQ(take(), (Log{"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"}));
  EXPECT_EQ(nav->viewControllers(), (std::vector<ui::ViewControllerRef>{a}));

  // Replacing the stack: the old top leaves, the new top comes.
  nav->setViewControllers({a, c}, false);
  EXPECT_EQ(take(), (Log{"A willDisappear", "C willAppear", "A didDisappear", "C didAppear"}));
  EXPECT_EQ(c->navigationController(), nav);
}

TEST_F(ViewControllerTest, ANewTransitionFinishesTheOneStillAnimating) {
  auto a = screen("A");
  auto nav = navRoot(a);
  auto b = screen("B"), c = screen("C");
  nav->pushViewController(b, true);
  nav->pushViewController(c, true);
  ASSERT_TRUE(finishTransitions());
  // The second push first completes the first one: B gets its didAppear before C is even loaded.
  // Without that, B would be told to disappear before it had fully appeared.
  EXPECT_EQ(take(), (Log{"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear",
                         "C load", "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}));
  EXPECT_EQ(a->appearance(), ui::Appearance::Disappeared);
  EXPECT_EQ(c->appearance(), ui::Appearance::Appeared);
}

// A push slides the new screen in from the right over 0.35 s and a pop slides it out again.
// While a screen slides, a touch reaches neither screen (a second click of a double click
// lands on nothing); once it has arrived, touches reach it.
TEST_F(ViewControllerTest, ScreensSlideAndTakeNoTouchesWhileTheyDo) {
  // Time moves only through advance(), so the test can stop in the middle of a slide.
  useManualClock();
  auto a = screen("A"), b = screen("B");
  auto nav = navRoot(a);
  int tapsA = 0, tapsB = 0;
  auto buttonOn = [](const ui::ViewControllerRef& s, int& taps) {
    auto button = ui::make<ui::Button>(ui::Rect{100, 200, 120, 40});
    button->addTarget(ui::ControlEvent::TouchUpInside, [&taps](ui::Control&) { ++taps; });
    s->view()->addSubview(button);
  };
  buttonOn(a, tapsA);
  buttonOn(b, tapsB);
  // The middle of the button: 100 + 120 / 2 = 160 and 200 + 40 / 2 = 220. It is converted before
  // the push, while no slide is moving the view.
  const ui::Point middle = b->view()->convertPoint({160, 220}, nullptr);

  nav->pushViewController(b, true);
  EXPECT_TRUE(nav->isTransitioning());
  advance(0.15);
  // The presentation holds the position drawn at this moment. At 0.15 of 0.35 seconds it must lie
  // strictly between the right edge and the final place.
  const double x = b->view()->presentation().frame().origin.x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, nav->view()->bounds().width());
  zt::tapAt(*window(), middle);
  // The sum catches a tap that reaches either of the two buttons.
  EXPECT_EQ(tapsA + tapsB, 0) << "a tap during the slide";
  EXPECT_TRUE(a->isViewLoaded() && a->view()->superview()) << "the screen below stays in sight while it slides";

  // Together with the 0.15 seconds already gone this makes 0.5, well past the end of the slide.
  advance(ui::NavigationController::kTransitionDuration);
  settle();
  EXPECT_FALSE(nav->isTransitioning());
  EXPECT_EQ(ui::NavigationController::runningTransitionCount(), 0);
  EXPECT_EQ(b->view()->presentation().frame().origin.x, 0);
  EXPECT_EQ(a->view()->superview(), nullptr);
  zt::tapAt(*window(), middle);
  EXPECT_EQ(tapsB, 1);
  EXPECT_EQ(tapsA, 0);

  nav->popViewController(true);
  zt::tapAt(*window(), middle);
  // The one tap counted is the earlier one on B; the slide back must add none.
  EXPECT_EQ(tapsA + tapsB, 1) << "a tap during the slide back";
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(b->view()->superview(), nullptr);
  zt::tapAt(*window(), middle);
  EXPECT_EQ(tapsA, 1);
}

// A change of the stack while screens still slide: the slide under way ends at once, the new one
// runs, and at the end only the top screen is in the stack's view, in place and taking touches.
TEST_F(ViewControllerTest, AChangeDuringASlideEndsWithTheTopScreenInPlace) {
  useManualClock();
  // One row holds the stack calls, made without a pause between them, and the index in screens of
  // the controller that must end on top.
  struct Case {
    const char* what;
    std::function<void(ui::NavigationController&, const ui::ViewControllerRef&, const ui::ViewControllerRef&)> run;
    int top;  // 0 root, 1 b, 2 c
  };
  using Nav = ui::NavigationController;
  using Ref = ui::ViewControllerRef;
  for (const Case& c : {Case{"push during a push",
                             [](Nav& n, const Ref& b, const Ref& x) {
                               n.pushViewController(b, true);
                               n.pushViewController(x, true);
                             },
                             2},
                        Case{"pop during a push",
                             [](Nav& n, const Ref& b, const Ref&) {
                               n.pushViewController(b, true);
                               n.popViewController(true);
                             },
                             0},
                        Case{"push during a pop",
                             [](Nav& n, const Ref& b, const Ref& x) {
                               // The push without animation puts b in place first, so the pop is
                               // the slide that the next push interrupts.
                               n.pushViewController(b, false);
                               n.popViewController(true);
                               n.pushViewController(x, true);
                             },
                             2},
                        Case{"pop to the root during a push",
                             [](Nav& n, const Ref& b, const Ref& x) {
                               // Here b is already settled below, so popping to the root has to
                               // remove both the sliding screen and the one under it.
                               n.pushViewController(b, false);
                               n.pushViewController(x, true);
                               n.popToRootViewController(true);
                             },
                             0}}) {
    SCOPED_TRACE(c.what);
    auto root = screen("A");
    auto nav = navRoot(root);
    std::vector<ui::ViewControllerRef> screens{root, screen("B"), screen("C")};
    int taps[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      auto button = ui::make<ui::Button>(ui::Rect{100, 200, 120, 40});
      // The index is copied because it changes with the loop, while taps is shared so that the
      // counts can be read afterwards.
      button->addTarget(ui::ControlEvent::TouchUpInside, [&taps, i](ui::Control&) { ++taps[i]; });
      screens[i]->view()->addSubview(button);
    }
    c.run(*nav, screens[1], screens[2]);
    advance(0.1);
    ASSERT_TRUE(finishTransitions());
    // A second is longer than any slide, so an animation left behind by the interrupted one would
    // have run out and shown its effect by now.
    advance(1);
    settle();
    const auto& top = screens[c.top];
    EXPECT_EQ(nav->topViewController(), top);
    for (int i = 0; i < 3; ++i) {
      if (!screens[i]->isViewLoaded()) continue;
      const bool inside = screens[i]->view()->superview() == nav->view();
      // This holds in both directions: the top screen must be inside and the others must be out.
      EXPECT_EQ(inside, i == c.top) << i;
      // A slide cut short must not leave its offset on a screen, or that screen would be out of
      // place when shown again.
      EXPECT_TRUE(screens[i]->view()->transform().isIdentity()) << i;
    }
    EXPECT_EQ(top->view()->presentation().frame().origin.x, 0);
    EXPECT_FALSE(top->view()->hasAnimations());
    zt::tapAt(*window(), top->view()->convertPoint({160, 220}, nullptr));
    EXPECT_EQ(taps[c.top], 1);
    // With the check above, this shows that no other screen took the same tap.
    EXPECT_EQ(taps[0] + taps[1] + taps[2], 1);
    // Empties the window so that the next case does not begin by replacing this stack.
    window()->setRootViewController(nullptr);
    settle();
  }
}

TEST_F(ViewControllerTest, TheNavigationBarShowsTheTopScreenAndItsBackButtonPops) {
  auto a = screen("A");
  a->setTitle("首页");
  auto nav = navRoot(a);
  auto b = screen("B");
  b->setTitle("详情");
  nav->pushViewController(b, false);
  auto bar = nav->navigationBar();
  EXPECT_EQ(bar->titleLabel()->text(), "详情");
  // The back button carries the title of the screen below, not of the one shown.
  EXPECT_EQ(bar->backButton()->currentTitle(), "首页");
  EXPECT_TRUE(zt::findText(bar, "详情"));

  // A left item takes the back button's place; its action runs on a tap.
  int taps = 0;
  b->navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
      "关闭", ui::BarButtonItemStyle::Plain, [&](ui::BarButtonItem&) { ++taps; }));
  EXPECT_FALSE(zt::findText(bar, "首页"));
  ASSERT_TRUE(zt::tap(zt::findButton(bar, "关闭")));
  EXPECT_EQ(taps, 1);

  // Removing the item brings the back button back, which the next tap relies on.
  b->navigationItem()->setLeftBarButtonItem(nullptr);
  ASSERT_TRUE(zt::tap(zt::findButton(bar, "首页")));
  settle();
  EXPECT_EQ(nav->topViewController(), a);
  EXPECT_EQ(bar->titleLabel()->text(), "首页");
  // The same words are now the bar's title, so the search is for a button and not for text.
  EXPECT_FALSE(zt::findButton(bar, "首页"));  // the root has no back button
}

TEST_F(ViewControllerTest, AnOpaqueBarPushesTheScreenBelowIt) {
  auto a = screen("A");
  auto nav = navRoot(a);
  EXPECT_EQ(a->view()->frame().y(), 0);  // under a translucent bar
  nav->navigationBar()->setTranslucent(false);
  window()->layoutIfNeeded();
  // The opaque bar reaches down to y 64, which leaves 568 - 64 = 504 points for the screen.
  EXPECT_EQ(a->view()->frame(), (ui::Rect{0, 64, 320, 568 - 64}));
  // The bar is still opaque, but once hidden it no longer takes any room.
  nav->setNavigationBarHidden(true);
  EXPECT_TRUE(nav->navigationBar()->isHidden());
  EXPECT_EQ(a->view()->frame().y(), 0);
}

TEST_F(ViewControllerTest, SwitchingTabsMovesAppearanceBetweenTheirScreens) {
  auto a = screen("A"), b = screen("B");
  a->tabBarItem()->setTitle("首页");
  b->tabBarItem()->setTitle("直播");
  auto tabs = std::make_shared<Logged<ui::TabBarController>>("Tabs", log);
  auto navA = ui::make<ui::NavigationController>(a);
  tabs->setViewControllers({navA, b});
  window()->setRootViewController(tabs);
  // The container hears each phase before its screen does. B is absent because a tab's screen is
  // loaded only when it is first selected.
  EXPECT_EQ(take(),
            (Log{"A load", "Tabs load", "Tabs willAppear", "A willAppear", "Tabs didAppear", "A didAppear"}));
  EXPECT_EQ(tabs->selectedIndex(), 0);

  ASSERT_TRUE(zt::tap(zt::findButton(tabs->tabBar(), "直播")));
  // The tab controller itself stays in view, so only the two screens are told.
  EXPECT_EQ(take(), (Log{"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
  EXPECT_EQ(tabs->selectedViewController(), b);
  EXPECT_TRUE(tabs->tabBar()->buttonAt(1)->isSelected());

  tabs->setSelectedIndex(1);  // already selected: nothing
  tabs->setSelectedIndex(7);  // no such tab: nothing
  EXPECT_TRUE(log.empty());

  // A screen's title reaches its tab.
  b->setTitle("直播间");
  EXPECT_EQ(tabs->tabBar()->buttonAt(1)->currentTitle(), "直播间");
}

TEST_F(ViewControllerTest, APushedScreenCanHideTheTabBarAndTheSelectedTabPopsToItsRoot) {
  auto a = screen("A");
  auto navA = ui::make<ui::NavigationController>(a);
  auto tabs = ui::make<ui::TabBarController>();
  tabs->setViewControllers({navA, screen("B")});
  window()->setRootViewController(tabs);
  tabs->tabBar()->setTranslucent(false);
  window()->layoutIfNeeded();
  // The opaque tab bar takes 49 points: 568 - 49 = 519.
  EXPECT_EQ(navA->view()->frame().height(), 568 - 49);

  auto detail = screen("C");
  detail->hidesBottomBarWhenPushed = true;
  navA->pushViewController(detail, false);
  window()->layoutIfNeeded();
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  // With the bar hidden, the stack gets the whole height back.
  EXPECT_EQ(navA->view()->frame().height(), 568);

  // Calls the bar's handler directly with the current index; the pushed screen must go, and the
  // bar must return with the root.
  tabs->tabBar()->onSelect(0);  // a tap on the tab that is selected
  settle();
  EXPECT_EQ(navA->topViewController(), a);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(ViewControllerTest, PresentingAndDismissingCoverTheWindowAndTellTheScreensBelow) {
  auto a = screen("A");
  auto tabs = std::make_shared<Logged<ui::TabBarController>>("Tabs", log);
  auto nav = ui::make<ui::NavigationController>(a);
  tabs->setViewControllers({nav});
  window()->setRootViewController(tabs);
  take();

  auto modal = screen("M");
  auto modalNav = ui::make<ui::NavigationController>(modal);
  bool presented = false;
  a->presentViewController(modalNav, true, [&] { presented = true; });
  // The presented screen is loaded before anyone is told to go. After that the covered side hears
  // first, container before child.
  EXPECT_EQ(take(), (Log{"M load", "Tabs willDisappear", "A willDisappear", "M willAppear"}));
  EXPECT_FALSE(presented);
  settle();
  EXPECT_EQ(take(), (Log{"Tabs didDisappear", "A didDisappear", "M didAppear"}));
  EXPECT_TRUE(presented);
  // The presenter is the outermost controller; the presented stack knows it.
  EXPECT_EQ(a->presentedViewController(), modalNav);
  // The question is put to the screen inside the presented stack, so the answer has to come
  // through its navigation controller.
  EXPECT_EQ(modal->presentingViewController(), tabs);
  EXPECT_EQ(window()->topViewController(), modalNav);
  EXPECT_EQ(modalNav->view()->frame(), window()->bounds());
  // Once covered, the presenter's view leaves the window, just as a covered screen leaves its
  // stack.
  EXPECT_EQ(tabs->view()->superview(), nullptr);

  // Only one at a time.
  tabs->presentViewController(screen("X"), false);
  // The second request is ignored and does not replace the first.
  EXPECT_EQ(tabs->presentedViewController(), modalNav);

  bool dismissed = false;
  modal->dismissViewController(true, [&] { dismissed = true; });
  // Checked before settle(): the view below must be back already while the modal screen is still
  // leaving.
  EXPECT_EQ(tabs->view()->superview(), window());
  EXPECT_EQ(take(), (Log{"M willDisappear", "Tabs willAppear", "A willAppear"}));
  settle();
  EXPECT_EQ(take(), (Log{"M didDisappear", "Tabs didAppear", "A didAppear"}));
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(modalNav->view()->superview(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);

  // Nothing to dismiss: nothing happens, the completion is not called.
  bool called = false;
  // The completion reports a dismissal that took place, so a caller must not rely on it when
  // nothing is presented.
  a->dismissViewController(false, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.empty());
}

TEST_F(ViewControllerTest, DismissingFromThePresenterTakesAwayTheWholePresentedStack) {
  auto a = screen("A");
  window()->setRootViewController(a);
  auto m1 = screen("M1"), m2 = screen("M2");
  a->presentViewController(m1, false);
  m1->presentViewController(m2, false);
  take();
  EXPECT_EQ(window()->topViewController(), m2);
  EXPECT_EQ(m1->view()->superview(), nullptr);

  a->dismissViewController(false);
  // M1 is silent because it went out of sight when M2 covered it; only the visible top and the
  // screen that returns are told.
  EXPECT_EQ(take(), (Log{"M2 willDisappear", "A willAppear", "M2 didDisappear", "A didAppear"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  // The link between the two presented screens is cut as well, not just the presenter's own.
  EXPECT_EQ(m1->presentedViewController(), nullptr);
  EXPECT_EQ(window()->subviews(), (std::vector<ui::ViewRef>{a->view()}));
}

TEST_F(ViewControllerTest, APresenterOutsideAWindowPresentsNothing) {
  auto loose = screen("A");
  bool done = false;
  loose->presentViewController(screen("M"), false, [&] { done = true; });
  // Outside a window the request is dropped whole: no presentation is recorded and no completion
  // is called.
  EXPECT_FALSE(done);
  EXPECT_EQ(loose->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, ChildrenHearTheirParentsAppearanceWhileTheirViewsAreInside) {
  auto parent = screen("P");
  auto inside = screen("In"), outside = screen("Out");
  inside->logMoves = outside->logMoves = true;
  parent->addChildViewController(inside);
  parent->view()->addSubview(inside->view());
  // The test reports the end of the move itself, after the child's view has been put inside the
  // parent's.
  inside->didMoveToParentViewController(parent.get());
  parent->addChildViewController(outside);  // its view is never added
  take();
  window()->setRootViewController(parent);
  // Out is a child too, but its view is not inside the parent's, so it hears nothing.
  EXPECT_EQ(take(), (Log{"P willAppear", "In willAppear", "P didAppear", "In didAppear"}));

  inside->removeFromParentViewController();
  // Removal sends didLeave without a willLeave before it, and no disappearance calls come with it.
  EXPECT_EQ(take(), (Log{"In didLeave"}));
  EXPECT_EQ(parent->childViewControllers(), (std::vector<ui::ViewControllerRef>{outside}));
}

TEST_F(ViewControllerTest, StatusBarFollowsTheTopScreenOnlyWhenControllersDecide) {
  struct Light : ui::ViewController {
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
  };
  auto light = std::make_shared<Light>();
  window()->setRootViewController(light);
  light->setNeedsStatusBarAppearanceUpdate();
  // With the switch still off, the controller's preference is not applied even though an update
  // was requested.
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
  ui::ViewController::controllerBasedStatusBarAppearance = true;
  light->setNeedsStatusBarAppearanceUpdate();
  // The switch is static and shared by all controllers, so it is reset before the check and later
  // tests find it off again.
  ui::ViewController::controllerBasedStatusBarAppearance = false;
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
}

}  // namespace
