/*
 * Manages a screen's view from lazy loading to appearance callbacks, inside a tree of parent and
 * child controllers. Presenting and dismissing act on the root of that tree and swap top-level
 * views in the window. Both work in two halves: the views are placed and the begin callbacks run
 * at once, while the end callbacks and the cleanup wait in a slot on the presenter when animated.
 * A later present or dismiss runs that waiting half first, so it starts from settled links.
 */
#include "platform/ui/ViewController.hpp"

#include <algorithm>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/Window.hpp"

namespace ui {

// Shared by all controllers; while it is false, setNeedsStatusBarAppearanceUpdate returns without
// touching the status bar.
bool ViewController::controllerBasedStatusBarAppearance = false;

namespace {

// The view's ancestor that sits directly in its window, or null.
ViewRef topLevelView(const ViewRef& view) {
  // With window > A > B, starting at B: A still has a superview, so the walk steps up; the window
  // has none, so A is the answer. The window itself yields null.
  ViewRef v = view;
  while (v) {
    auto up = v->superview();
    if (up && !up->superview()) return std::dynamic_pointer_cast<Window>(up) ? v : nullptr;
    v = up;
  }
  return nullptr;
}

}  // namespace

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

// Loads on first use. A call made from inside loadView doesn't recurse; it returns view_ as it
// stands, possibly null.
const ViewRef& ViewController::view() {
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    loadView();
    // An override that set no view falls back to the plain one, so viewDidLoad finds a view.
    if (!view_) ViewController::loadView();
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

// After a null view, the next view() call loads again and repeats viewDidLoad.
void ViewController::setView(ViewRef view) {
  view_ = std::move(view);
}

void ViewController::loadView() {
  auto v = std::make_shared<View>(Screen::bounds());
  v->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  setView(v);
}

void ViewController::setTitle(const std::string& title) {
  title_ = title;
  navigationItem()->setTitle(title);
  // A tab bar item not made yet needs no update: tabBarItem() reads title_ when it creates one.
  if (tabBarItem_) tabBarItem_->setTitle(title);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
  return navigationItem_;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
  if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_);
  return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  tabBarItem_ = std::move(item);
  if (auto tabs = tabBarController()) tabs->refreshTabBar();
}

void ViewController::setEditing(bool editing, bool) {
  editing_ = editing;
  if (editButtonItem_) editButtonItem_->setTitle(editing ? "完成" : "编辑");
}

const std::shared_ptr<BarButtonItem>& ViewController::editButtonItem() {
  if (!editButtonItem_) {
    // The controller owns the button and the button its action, so a strong capture would keep
    // both alive for ever.
    std::weak_ptr<ViewController> weak = weak_from_this();
    editButtonItem_ = std::make_shared<BarButtonItem>(
        editing_ ? "完成" : "编辑", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
          if (auto self = weak.lock()) self->setEditing(!self->isEditing(), true);
        });
  }
  return editButtonItem_;
}

// ---- children

void ViewController::addChildViewController(const ViewControllerRef& child) {
  if (!child || child.get() == this || child->parent_.lock().get() == this) return;
  // Leaving the old parent first keeps a controller in one children_ list at a time.
  if (child->parent_.lock()) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  children_.push_back(child);
  child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  if (!parent) return;
  // The parent's list may hold the last reference; without this one, the erase could destroy the
  // controller before the lines below run.
  auto keep = shared_from_this();
  std::erase(parent->children_, keep);
  parent_.reset();
  didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller doesn't find itself.
  for (auto up = parent_.lock(); up; up = up->parent_.lock())
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(up)) return nav;
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto up = parent_.lock(); up; up = up->parent_.lock())
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(up)) return tabs;
  return nullptr;
}

ViewControllerRef ViewController::root() const {
  auto self = std::const_pointer_cast<ViewController>(shared_from_this());
  while (auto up = self->parent_.lock()) self = up;
  return self;
}

std::vector<ViewControllerRef> ViewController::childrenForAppearance() const {
  std::vector<ViewControllerRef> out;
  // Tests view_ rather than calling view(), so asking doesn't load anything.
  if (!view_) return out;
  for (const auto& c : children_)
    if (c->view_ && c->view_->isDescendantOf(view_.get())) out.push_back(c);
  return out;
}

// ---- appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  completePendingTransition();
  if (appearing) {
    // A repeated begin in the same direction is ignored, but a reversal is accepted: Appearing can
    // turn to Disappearing without viewDidAppear.
    if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) return;
    // Loading here puts viewDidLoad ahead of viewWillAppear.
    view();
    appearance_ = Appearance::Appearing;
    transitionAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
    appearance_ = Appearance::Disappearing;
    transitionAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // Collected after the callback above, so children whose views it added take part too.
  for (const auto& c : childrenForAppearance()) c->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(transitionAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(transitionAnimated_);
  } else {
    return;
  }
  // Iterates over a copy because the callbacks may change children_. Children are picked by state,
  // not by view, so one whose view was removed since the begin still gets its end.
  for (const auto& c : std::vector<ViewControllerRef>(children_))
    if (c->appearance_ == Appearance::Appearing || c->appearance_ == Appearance::Disappearing)
      c->endAppearanceTransition();
}

// ---- presentation

ViewControllerRef ViewController::presentedViewController() const {
  return root()->presented_;
}

ViewControllerRef ViewController::presentingViewController() const {
  return root()->presenting_.lock();
}

std::vector<ViewControllerRef> ViewController::presentedChain() const {
  std::vector<ViewControllerRef> chain;
  // If A presents B and B presents C, A's chain is B, C: nearest first, without A.
  for (auto p = presented_; p; p = p->presented_) chain.push_back(p);
  return chain;
}

void ViewController::finishPresentationTransition() {
  if (!pendingPresentation_) return;
  auto finish = std::move(pendingPresentation_);
  // The slot is emptied before the call so that a nested call finds nothing to run, and the new
  // number turns away the closure already posted.
  pendingPresentation_ = nullptr;
  ++pendingSeq_;
  finish();
}

namespace {

// Runs `finish` now, or on a later turn when animated (unless the holder runs it sooner).
void runTransition(const ViewControllerRef& holder, std::function<void()>& slot, std::uint64_t& seq,
                   bool animated, std::function<void()> finish) {
  if (!animated) {
    finish();
    return;
  }
  slot = std::move(finish);
  // If seq was 4, this transition is 5. Finishing it early makes seq 6, so the posted closure sees
  // a mismatch and leaves a newer transition's slot alone.
  std::uint64_t mine = ++seq;
  std::weak_ptr<ViewController> weak = holder;
  fnd::RunLoop::main().post([weak, mine, &seq, &slot] {
    // seq and slot are references into the holder, so they may be read only once the lock has
    // succeeded.
    auto self = weak.lock();
    if (!self || seq != mine || !slot) return;
    auto f = std::move(slot);
    slot = nullptr;
    ++seq;
    f();
  });
}

}  // namespace

void ViewController::presentViewController(const ViewControllerRef& controller, bool animated,
                                           std::function<void()> completion) {
  auto presenter = root();
  if (!controller || controller == presenter || controller->parent_.lock() || controller->presenting_.lock())
    return;
  // A waiting dismissal clears presented_ only in its finish; without this, presenting right after
  // dismissing would be refused below.
  presenter->finishPresentationTransition();
  if (presenter->presented_ || !presenter->view_) return;
  auto anchor = topLevelView(presenter->view_);
  auto window = presenter->view_->window();
  if (!window || !anchor) return;

  presenter->presented_ = controller;
  // The presenter owns the presented controller; the link back is weak.
  controller->presenting_ = presenter;
  const ViewRef& v = controller->view();
  v->setFrame(window->bounds());
  v->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  window->insertSubviewAbove(v, anchor.get());
  presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  runTransition(presenter, presenter->pendingPresentation_, presenter->pendingSeq_, animated,
                [presenter, controller, anchor, completion = std::move(completion)] {
                  // The covered view leaves the window only if this presentation still stands.
                  if (anchor->superview() && controller->presenting_.lock() == presenter)
                    anchor->removeFromSuperview();
                  presenter->endAppearanceTransition();
                  controller->endAppearanceTransition();
                  if (completion) completion();
                });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  auto self = root();
  // With A presenting B and B presenting C, a call on B or C dismisses C, while a call on A
  // dismisses both.
  auto presenter = self->presented_ ? self : self->presenting_.lock();
  if (!presenter) return;
  presenter->finishPresentationTransition();
  auto chain = presenter->presentedChain();
  if (chain.empty()) return;
  for (const auto& c : chain) c->finishPresentationTransition();
  auto top = chain.back();
  auto topView = top->view_;
  auto window = topView ? topView->window() : nullptr;
  if (window && presenter->view_) {
    ViewRef outer = presenter->view_;
    while (auto up = outer->superview()) outer = up;
    // The presentation took the presenter's view out of the window, so its outermost ancestor goes
    // back beneath the top view. If the walk ended at the window, it is still in place.
    if (outer != window) window->insertSubviewBelow(outer, topView.get());
  }
  // Only the top controller gets the disappearing calls; those between had theirs when they
  // presented.
  top->beginAppearanceTransition(false, animated);
  presenter->beginAppearanceTransition(true, animated);
  runTransition(presenter, presenter->pendingPresentation_, presenter->pendingSeq_, animated,
                [presenter, chain, top, completion = std::move(completion)] {
                  // The captured chain keeps the controllers alive while the links between them
                  // are cut.
                  for (const auto& c : chain) {
                    if (c->view_ && c->view_->superview() && c->view_->superview() == c->view_->window())
                      c->view_->removeFromSuperview();
                    c->presented_.reset();
                    c->presenting_.reset();
                  }
                  presenter->presented_.reset();
                  top->endAppearanceTransition();
                  presenter->endAppearanceTransition();
                  if (completion) completion();
                });
}

// ---- status bar

void ViewController::setNeedsStatusBarAppearanceUpdate() {
  if (!controllerBasedStatusBarAppearance) return;
  auto r = root();
  for (auto p = r->presenting_.lock(); p; p = p->presenting_.lock()) r = p;
  auto window = r->view_ ? r->view_->window() : nullptr;
  auto top = window ? window->topViewController() : nullptr;
  if (!top) return;
  Application::shared().setStatusBarStyle(top->preferredStatusBarStyle());
  Application::shared().setStatusBarHidden(top->prefersStatusBarHidden());
}

}  // namespace ui
