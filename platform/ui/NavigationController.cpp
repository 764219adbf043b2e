/*
 * Keeps a stack of screens and makes the view and the navigation bar follow it. A push, pop or
 * replacement first adopts the stack and completes any running transition, then edits stack_ and,
 * if the top screen changes, hands the old and new top to transition. That method swaps the views
 * and starts the appearance calls, and leaves the rest to a closure that runs at once or waits in
 * pending_ until the animation ends. The sequence number pendingSeq_ tells a current animation
 * callback from an outdated one.
 */
#include "platform/ui/NavigationController.hpp"

#include <algorithm>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TabBarController.hpp"

namespace ui {
namespace {

// The navigation controller's view: lays out the bar and the top screen.
class NavigationView : public View {
 public:
  explicit NavigationView(const Rect& frame) : View(frame) {}
  std::weak_ptr<NavigationController> owner;
  void layoutSubviews() override {
    if (auto nav = owner.lock()) nav->layoutContent();
  }
  // While screens slide, a touch reaches neither of them: the view keeps it.
  ViewRef hitTest(Point p) override {
    auto nav = owner.lock();
    if (!nav || !nav->isTransitioning()) return View::hitTest(p);
    // View::hitTest is bypassed during a slide, so the conditions under which the view takes no
    // touch are checked here.
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(p)) return nullptr;
    return shared_from_this();
  }
};

int& runningTransitions() {
  // One count for all navigation controllers: raised when a transition is left pending, lowered
  // when it completes or its controller is destroyed.
  static int count = 0;
  return count;
}

bool contains(const std::vector<ViewControllerRef>& list, const ViewControllerRef& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

NavigationController::NavigationController(ViewControllerRef rootViewController) {
  // The root is only stored here; adopt makes it a child once setUp or a stack method runs.
  if (rootViewController) stack_.push_back(std::move(rootViewController));
}

NavigationController::~NavigationController() {
  // The animation callback finds its weak reference expired after this, so the count has to be
  // lowered here. The pending closure itself is not run.
  if (pending_) --runningTransitions();
}

void NavigationController::setUp() {
  adopt();
}

void NavigationController::adopt() {
  for (const auto& c : stack_) {
    // Screens that are already children are skipped, so adopt can be called repeatedly without
    // sending didMove twice.
    if (c->parentViewController().get() == this) continue;
    addChildViewController(c);
    c->didMoveToParentViewController(this);
  }
}

const std::vector<ViewControllerRef>& NavigationController::viewControllers() {
  adopt();
  return stack_;
}

ViewControllerRef NavigationController::topViewController() {
  adopt();
  return stack_.empty() ? nullptr : stack_.back();
}

ViewControllerRef NavigationController::visibleViewController() {
  if (auto shown = presentedViewController()) return shown;
  return topViewController();
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
  // Created on first use and filled from the current stack, so the bar can be asked for before the
  // view is loaded.
  if (!bar_) {
    bar_ = make<NavigationBar>(Rect{0, kStatusBarHeight, Screen::bounds().width(), NavigationBar::kHeight});
    std::weak_ptr<ViewController> weak = weak_from_this();
    bar_->onBack = [weak] {
      if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
        self->popViewController(true);
    };
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(items);
  }
  return bar_;
}

const std::shared_ptr<PanGestureRecognizer>& NavigationController::interactivePopGestureRecognizer() {
  if (!popGesture_) {
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<NavigationController>(weak.lock()); };
    popGesture_ = std::make_shared<PanGestureRecognizer>([self](GestureRecognizer& g) {
      auto nav = self();
      // Nothing follows the finger; the pop is decided when the pan ends. In a view 320 wide the
      // drag must go more than 80 to the right.
      if (!nav || g.state() != GestureState::Ended) return;
      auto& pan = static_cast<PanGestureRecognizer&>(g);
      if (pan.translationIn(nav->view().get()).x > nav->view()->bounds().width() / 4)
        nav->popViewController(true);
    });
    // Touches count only near the left edge, with no transition running and a screen to go back
    // to.
    popGesture_->shouldReceiveTouch = [self](const Touch& touch) {
      auto nav = self();
      return nav && !nav->isTransitioning() && nav->stack_.size() > 1 && touch.locationIn(nav->view().get()).x < kEdgeWidth;
    };
  }
  return popGesture_;
}

void NavigationController::loadView() {
  auto v = std::make_shared<NavigationView>(Screen::bounds());
  v->owner = std::static_pointer_cast<NavigationController>(shared_from_this());
  v->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  // The view is set before the rest because layoutContent returns early while no view is loaded.
  setView(v);
  v->addSubview(navigationBar());
  v->addGestureRecognizer(interactivePopGestureRecognizer());
  adopt();
  // Index 0 puts the screen under the bar that was added above.
  if (auto top = topViewController()) v->insertSubview(top->view(), 0);
  layoutContent();
}

void NavigationController::layoutContent() {
  if (!isViewLoaded()) return;
  Rect b = view()->bounds();
  double barTop = Application::shared().isStatusBarHidden() ? 0 : kStatusBarHeight;
  // Going through navigationBar() creates the bar if needed, which is why bar_ can be used
  // directly afterwards.
  navigationBar()->setHidden(barHidden_);
  bar_->setFrame({0, barTop, b.width(), NavigationBar::kHeight});
  // Below a visible opaque bar the content starts 44 under barTop. With a hidden or translucent
  // bar it starts at 0 and fills the whole view.
  double top = (!barHidden_ && !bar_->isTranslucent()) ? barTop + NavigationBar::kHeight : 0;
  auto shown = stack_.empty() ? nullptr : stack_.back();
  if (shown && shown->isViewLoaded() && shown->view()->superview() == view())
    shown->view()->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  if (hidden == barHidden_) return;
  barHidden_ = hidden;
  if (isViewLoaded()) {
    layoutContent();
    view()->setNeedsLayout();
  }
}

std::vector<ViewControllerRef> NavigationController::childrenForAppearance() const {
  if (stack_.empty() || !stack_.back()->isViewLoaded()) return {};
  return {stack_.back()};
}

void NavigationController::completePendingTransition() {
  if (!pending_) return;
  // The closure is moved out and pending_ cleared before it runs, because it calls
  // didShowViewController, which may start another transition. Clearing afterwards would discard
  // that new one. Raising pendingSeq_ turns the old animation's callback into a no-op.
  auto finish = std::move(pending_);
  pending_ = nullptr;
  ++pendingSeq_;
  --runningTransitions();
  finish();
}

int NavigationController::runningTransitionCount() {
  return runningTransitions();
}

// ---- stack changes

void NavigationController::stackChanged(bool animated) {
  std::vector<std::shared_ptr<NavigationItem>> items;
  for (const auto& c : stack_) items.push_back(c->navigationItem());
  navigationBar()->setItems(items, animated);
  if (auto tabs = tabBarController()) tabs->refreshTabBar();
}

void NavigationController::transition(const ViewControllerRef& from, const ViewControllerRef& to,
                                      bool animated, std::vector<ViewControllerRef> leaving,
                                      std::vector<ViewControllerRef> arriving) {
  bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  // Without a loaded view there is nothing to swap, so only the parent links and bar items are
  // brought up to date; loadView inserts whichever screen is on top later.
  if (!isViewLoaded()) {
    for (const auto& c : leaving) c->removeFromParentViewController();
    for (const auto& c : arriving) c->didMoveToParentViewController(this);
    stackChanged(false);
    return;
  }
  const bool slides = animated && onScreen && from && to;
  // A pop slides the leaving screen off over the one that comes back; a push slides the new
  // screen in over the old one.
  const bool forward = !contains(leaving, from);
  if (to && willShowViewController) willShowViewController(*to, animated);
  if (to) to->view();  // loads the screen before the appearance calls
  auto fromView = from && from->isViewLoaded() && from->view()->superview() == view() ? from->view() : nullptr;
  // Without a slide the old view goes right away, even if the completion is deferred.
  if (fromView && !slides) {
    fromView->removeFromSuperview();
    fromView = nullptr;
  }
  if (to) {
    // The view that will cross the screen must be in front: the new one on a push, the old one on
    // a pop.
    if (fromView && forward)
      view()->insertSubviewAbove(to->view(), fromView.get());
    else if (fromView)
      view()->insertSubviewBelow(to->view(), fromView.get());
    else
      view()->insertSubview(to->view(), 0);
  }
  stackChanged(animated);
  // This has to follow the insertion, since layoutContent sizes the top screen only when its view
  // is already inside this one.
  layoutContent();
  if (onScreen) {
    // Each begin call is matched by an end call in finish, which tests the same onScreen value.
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) to->beginAppearanceTransition(true, animated);
  }
  std::weak_ptr<View> leavingView = fromView;
  auto finish = [this, from, to, animated, onScreen, leavingView, leaving = std::move(leaving),
                 arriving = std::move(arriving)] {
    // The old view is removed only if it is still in this view and is not the one being shown. Its
    // transform is reset so that the screen is not displaced when it is shown again.
    if (auto gone = leavingView.lock(); gone && gone->superview() == view() && (!to || gone != to->view())) {
      gone->removeFromSuperview();
      gone->setTransform(Transform{});
    }
    if (to && to->isViewLoaded()) to->view()->setTransform(Transform{});
    if (onScreen) {
      if (from) from->endAppearanceTransition();
      if (to) to->endAppearanceTransition();
    }
    // Leaving screens stay children until the transition is over, so their parent link lasts
    // through the animation and the closing appearance calls.
    for (const auto& c : leaving) c->removeFromParentViewController();
    for (const auto& c : arriving) c->didMoveToParentViewController(this);
    if (to && didShowViewController) didShowViewController(*to, animated);
  };
  if (!animated || !onScreen) {
    finish();
    return;
  }
  pending_ = finish;
  ++runningTransitions();
  // Suppose this transition gets number 5. If another push completes it early, the counter goes to
  // 6 and the new transition takes 7, so the late callback for 5 no longer matches and cannot end
  // the new one.
  std::uint64_t mine = ++pendingSeq_;
  std::weak_ptr<ViewController> weak = weak_from_this();
  auto done = [weak, mine](bool) {
    auto self = std::static_pointer_cast<NavigationController>(weak.lock());
    if (self && self->pendingSeq_ == mine) self->completePendingTransition();
  };
  if (!slides) {
    // With no old or no new screen there is nothing to slide, but an animated change still
    // completes on a later turn of the run loop, not inside this call.
    fnd::RunLoop::main().post([done] { done(true); });
    return;
  }
  // The platform's slide: the front screen crosses the whole width, the one behind it a third.
  const double width = view()->bounds().width();
  const auto& front = forward ? to->view() : fromView;
  const auto& back = forward ? fromView : to->view();
  const Transform offRight = Transform::translation(width, 0);
  const Transform leftThird = Transform::translation(-width / 3, 0);
  // In a view 300 wide, a push moves the front from 300 to 0 and the back from 0 to -100. A pop
  // runs the same positions in reverse.
  front->setTransform(forward ? offRight : Transform{});
  back->setTransform(forward ? Transform{} : leftThird);
  View::animate(
      kTransitionDuration,
      [&] {
        front->setTransform(forward ? Transform{} : offRight);
        back->setTransform(forward ? leftThird : Transform{});
      },
      done);
}

void NavigationController::pushViewController(const ViewControllerRef& controller, bool animated) {
  adopt();
  // Completing first detaches a screen whose pop is still animating, so it has no parent left and
  // can pass the check below.
  completePendingTransition();
  // A null controller, one already in the stack or one that has a parent is ignored without a
  // message.
  if (!controller || contains(stack_, controller) || controller->parentViewController()) return;
  auto from = stack_.empty() ? nullptr : stack_.back();
  stack_.push_back(controller);
  addChildViewController(controller);
  // The first screen of an empty stack appears without animation, having nothing to slide over.
  transition(from, controller, animated && from, {}, {controller});
}

ViewControllerRef NavigationController::popViewController(bool animated) {
  adopt();
  completePendingTransition();
  // The last remaining screen cannot be popped.
  if (stack_.size() < 2) return nullptr;
  auto from = stack_.back();
  stack_.pop_back();
  // Announced before the views change; the matching removal from the parent happens when the
  // transition finishes.
  from->willMoveToParentViewController(nullptr);
  transition(from, stack_.back(), animated, {from}, {});
  return from;
}

std::vector<ViewControllerRef> NavigationController::popToViewController(const ViewControllerRef& controller,
                                                                         bool animated) {
  adopt();
  completePendingTransition();
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  // An unknown controller, or one already on top, leaves the stack as it is.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  // Going back to B in [A, B, C, D] makes C and D leave, but only D slides off, directly over B.
  std::vector<ViewControllerRef> leaving(it + 1, stack_.end());
  auto from = stack_.back();
  stack_.erase(it + 1, stack_.end());
  for (const auto& c : leaving) c->willMoveToParentViewController(nullptr);
  transition(from, controller, animated, leaving, {});
  return leaving;
}

std::vector<ViewControllerRef> NavigationController::popToRootViewController(bool animated) {
  adopt();
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerRef> controllers, bool animated) {
  adopt();
  completePendingTransition();
  std::vector<ViewControllerRef> list;
  // Nulls, repeats and controllers that belong to another parent are dropped, so the stack holds
  // each screen once.
  for (auto& c : controllers)
    if (c && !contains(list, c) && (!c->parentViewController() || c->parentViewController().get() == this))
      list.push_back(c);
  std::vector<ViewControllerRef> leaving, arriving;
  for (const auto& c : stack_)
    if (!contains(list, c)) leaving.push_back(c);
  for (const auto& c : list)
    if (!contains(stack_, c)) arriving.push_back(c);
  // The old top is read before stack_ is replaced below.
  auto from = stack_.empty() ? nullptr : stack_.back();
  auto to = list.empty() ? nullptr : list.back();
  for (const auto& c : leaving) c->willMoveToParentViewController(nullptr);
  for (const auto& c : arriving) addChildViewController(c);
  stack_ = std::move(list);
  // With the same screen on top, as in going from [A, B, C] to [A, C], no view moves and no
  // appearance call is sent; only the parent links and the bar change.
  if (from == to) {
    for (const auto& c : leaving) c->removeFromParentViewController();
    for (const auto& c : arriving) c->didMoveToParentViewController(this);
    stackChanged(animated);
    return;
  }
  transition(from, to, animated, leaving, arriving);
}

}  // namespace ui
