/*
 * Hosts a root controller's view and routes touches, first responder changes, layout and rotation
 * for everything inside it. A touch is hit-tested only when it begins; the view and recognizers
 * found then are kept in tracking_, or in fingers_ for several fingers, and hear the later phases
 * until the end or a cancel. Layout requests are gathered into one run loop turn, where the key
 * window first checks its orientation and then lays out.
 */
#include "platform/ui/Window.hpp"

#include <algorithm>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/DeviceOrientation.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/PopupView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

Window::Window(const Rect& frame) : View(frame) {
  setHidden(true);
}

Window::Window() : Window(Screen::bounds()) {}

Window::~Window() = default;

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKey();
  // A root that has already appeared is not told again, so repeated calls are harmless to its
  // appearance state.
  if (root_ && root_->appearance() == Appearance::Disappeared) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

// Swaps the root in the order transitions promise: the old one hears will-disappear, the new one
// will-appear, then the old one did-disappear and the new one did-appear. In a hidden window no
// appearance calls are made; makeKeyAndVisible makes them later. A null controller just takes the
// old root away.
void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  auto old = std::move(root_);
  root_ = std::move(controller);
  bool visible = !isHidden();
  if (old && visible) old->beginAppearanceTransition(false, false);
  // isViewLoaded is asked first because view() would load a view only to remove it.
  if (old && old->isViewLoaded() && old->view()->superview().get() == this)
    old->view()->removeFromSuperview();
  if (root_) {
    const ViewRef& v = root_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
    // Index 0 puts the root's view beneath whatever else the window already holds.
    insertSubview(v, 0);
    if (visible) root_->beginAppearanceTransition(true, false);
  }
  if (old && visible) old->endAppearanceTransition();
  if (root_ && visible) root_->endAppearanceTransition();
}

std::shared_ptr<ViewController> Window::topViewController() const {
  auto top = root_;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}

// Moves popups behind all other subviews in the list and keeps the order within both groups:
// popup, A, B becomes A, B, popup.
void Window::didReorderSubviews() {
  std::stable_partition(subviews_.begin(), subviews_.end(),
                        [](const ViewRef& v) { return !dynamic_cast<PopupView*>(v.get()); });
}

void Window::didChangeHidden() {
  if (isHidden()) return;
  // While the constructor runs no shared_ptr owns the window yet, so the lock gives null and the
  // application is not told.
  if (auto self = std::static_pointer_cast<Window>(weak_from_this().lock()))
    Application::shared().windowBecameVisible(self);
}

// The window must already be held by a shared_ptr, or shared_from_this throws.
void Window::makeKey() {
  Application::shared().windowBecameKey(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

void Window::scheduleLayout() {
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  fnd::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<Window>(weak.lock());
    if (!self) return;
    // Cleared before the work, so a layout asked for during it gets a turn of its own instead of
    // being lost.
    self->layoutScheduled_ = false;
    // Rotation comes before layout because it may change the window's size.
    if (self->isKeyWindow() && !self->isHidden()) self->attemptRotation();
    self->layoutIfNeeded();
  });
}

// Returns false, with nothing changed, when the current responder refuses to give up its place.
// The old one is cleared before it hears didResignFirstResponder, so during that call the window
// has no first responder.
bool Window::makeFirstResponder(const ViewRef& view) {
  auto current = firstResponder_.lock();
  if (current == view) return true;
  if (current) {
    if (!current->canResignFirstResponder()) return false;
    firstResponder_.reset();
    current->didResignFirstResponder();
  }
  firstResponder_ = view;
  view->didBecomeFirstResponder();
  // Moving between two text inputs keeps the keyboard up.
  if (view->isTextInput())
    Keyboard::show();
  else if (current && current->isTextInput())
    Keyboard::hide();
  return true;
}

bool Window::resignFirstResponder(View* view, bool force) {
  auto current = firstResponder_.lock();
  // A view that is not the first responder has nothing to give up, which counts as success.
  if (current.get() != view) return true;
  // force skips only this question; the view still hears that it resigned, and the keyboard still
  // hides for a text input.
  if (!force && !current->canResignFirstResponder()) return false;
  firstResponder_.reset();
  current->didResignFirstResponder();
  if (current->isTextInput()) Keyboard::hide();
  return true;
}

void Window::sendTouch(TouchPhase phase, Point location, int tapCount, bool wheel) {
  double now = fnd::Clock::nowSeconds();
  if (phase == TouchPhase::Began) {
    // A touch that begins while another is tracked ends the old one with a cancel, so its view and
    // recognizers are not left waiting.
    if (tracking_) sendTouch(TouchPhase::Cancelled, tracking_->touch.location);
    auto hit = hitTest(convertPointFrom(location, nullptr));
    if (!hit) return;
    Tracking t;
    t.view = hit;
    t.touch = Touch{location, location, TouchPhase::Began, tapCount, now, hit, wheel};
    // Nearest recognizers first; a tap meant for a control is not taken by a tap recognizer
    // of a view around it.
    bool insideControl = false;
    for (ViewRef v = hit; v; v = v->superview()) {
      for (const auto& g : v->gestureRecognizers()) {
        if (!g->isEnabled()) continue;
        if (insideControl && dynamic_cast<TapGestureRecognizer*>(g.get())) continue;
        if (g->shouldReceiveTouch && !g->shouldReceiveTouch(t.touch)) continue;
        t.recognizers.push_back(g);
      }
      // Set after the control's own recognizers were looked at, so a tap recognizer on the control
      // itself still takes part.
      if (dynamic_cast<Control*>(v.get())) insideControl = true;
    }
    // Stored before any handler runs, so a handler that sends another touch finds this one
    // tracked.
    tracking_ = t;
    for (const auto& g : t.recognizers) g->touchesBegan(t.touch);
    hit->touchesBegan({t.touch});
    return;
  }
  if (!tracking_) return;
  // Works on a copy, which keeps the view and recognizers alive and the loops valid if a handler
  // changes tracking_.
  Tracking t = *tracking_;
  t.touch.previousLocation = t.touch.location;
  t.touch.location = location;
  t.touch.phase = phase;
  t.touch.timestamp = now;
  bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (last) tracking_.reset();

  for (const auto& g : t.recognizers) {
    if (phase == TouchPhase::Moved) g->touchesMoved(t.touch);
    if (phase == TouchPhase::Ended) g->touchesEnded(t.touch);
    if (phase == TouchPhase::Cancelled) g->touchesCancelled(t.touch);
  }
  bool taken = false;
  // Read after the recognizers heard this phase and before they are reset, so one that recognizes
  // right now already takes the touch from the view.
  for (const auto& g : t.recognizers) taken = taken || (g->isRecognizing() && g->cancelsTouchesInView);
  // The view is cancelled once and then hears no more. If a recognizer takes over on a move, the
  // view gets touchesCancelled for that move, and neither later moves nor the end.
  if (!t.viewCancelled && (taken || phase == TouchPhase::Cancelled)) {
    t.viewCancelled = true;
    Touch cancelled = t.touch;
    cancelled.phase = TouchPhase::Cancelled;
    t.view->touchesCancelled({cancelled});
  } else if (!t.viewCancelled) {
    if (phase == TouchPhase::Moved) t.view->touchesMoved({t.touch});
    if (phase == TouchPhase::Ended) t.view->touchesEnded({t.touch});
  }
  if (last) {
    for (const auto& g : t.recognizers) g->reset();
  } else if (tracking_) {
    tracking_->touch = t.touch;
    tracking_->viewCancelled = t.viewCancelled;
  }
}

void Window::sendTouches(TouchPhase phase, const std::vector<Point>& locations) {
  if (locations.empty()) return;
  double now = fnd::Clock::nowSeconds();
  Point centre;
  // Adds up each point's share of the mean: (100, 200) and (300, 400) give (200, 300). This centre
  // alone decides which view is hit.
  for (Point p : locations) centre = {centre.x + p.x / locations.size(), centre.y + p.y / locations.size()};
  if (phase == TouchPhase::Began) {
    if (tracking_) sendTouch(TouchPhase::Cancelled, tracking_->touch.location);
    if (fingers_) sendTouches(TouchPhase::Cancelled, locations);
    auto hit = hitTest(convertPointFrom(centre, nullptr));
    if (!hit) return;
    Tracking t;
    t.view = hit;
    t.touch = Touch{centre, centre, TouchPhase::Began, 1, now, hit};
    // Only recognizers hear several fingers; the view itself gets no touch calls, and tap
    // recognizers around a control are not left out here.
    for (ViewRef v = hit; v; v = v->superview())
      for (const auto& g : v->gestureRecognizers())
        if (g->isEnabled() && (!g->shouldReceiveTouch || g->shouldReceiveTouch(t.touch)))
          t.recognizers.push_back(g);
    fingers_ = t;
  }
  if (!fingers_) return;
  Tracking t = *fingers_;
  std::vector<Touch> touches;
  for (Point p : locations) touches.push_back(Touch{p, p, phase, 1, now, t.view});
  bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (last) fingers_.reset();
  for (const auto& g : t.recognizers) g->touchesWithFingers(phase, touches);
  if (last)
    for (const auto& g : t.recognizers) g->reset();
}

namespace {

bool isLandscape(InterfaceOrientation o) {
  return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

// The controllers in the window, parents before children, the presented ones after their
// presenters.
void collect(const std::shared_ptr<ViewController>& c, std::vector<std::shared_ptr<ViewController>>& out) {
  // The search keeps a controller from being listed, and so notified, twice.
  if (!c || std::find(out.begin(), out.end(), c) != out.end()) return;
  out.push_back(c);
  for (const auto& child : c->childViewControllers()) collect(child, out);
  // Asked only of a controller without a parent, since a child answers with what its outermost
  // ancestor presents.
  if (!c->parentViewController()) collect(c->presentedViewController(), out);
}

}  // namespace

// Turns the interface to the way the device is held if the top screen and the application both
// allow it. When that is not possible the present orientation stays if it is allowed; otherwise
// the first allowed one is taken, starting with the screen's preference.
void Window::attemptRotation() {
  auto top = topViewController();
  if (!top) return;
  auto& app = Application::shared();
  unsigned mask = top->supportedInterfaceOrientations();
  // Without a delegate the application allows what a phone application allows by default.
  mask &= app.delegate() ? app.delegate()->supportedInterfaceOrientations(app, this)
                         : OrientationMask::AllButUpsideDown;
  auto allowed = [mask](InterfaceOrientation o) {
    // Each orientation owns the mask bit of its own number: number 3 is allowed when the mask
    // contains 8.
    return o != InterfaceOrientation::Unknown && (mask & (1u << static_cast<unsigned>(o)));
  };
  const InterfaceOrientation from = app.statusBarOrientation();
  // Device and interface orientations share their numbers from 1 to 4.
  int held = DeviceOrientation::current();
  // A device position outside 1 to 4 says nothing about the interface, so the present orientation
  // stands in for it.
  auto device = held >= 1 && held <= 4 ? static_cast<InterfaceOrientation>(held) : from;
  InterfaceOrientation to = from;
  if (allowed(device) && top->shouldAutorotate())
    to = device;
  else if (!allowed(from)) {
    to = InterfaceOrientation::Unknown;
    for (auto o : {top->preferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait,
                   InterfaceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft,
                   InterfaceOrientation::PortraitUpsideDown})
      if (allowed(o)) {
        to = o;
        break;
      }
  }
  // Also leaves when the two masks have no orientation in common.
  if (to == from || to == InterfaceOrientation::Unknown) return;

  std::vector<std::shared_ptr<ViewController>> all;
  // Gathered once, so the same controllers hear every step of the turn.
  collect(root_, all);
  for (const auto& c : all) c->willRotateToInterfaceOrientation(to, kRotationDuration);
  app.setStatusBarOrientation(to);
  Size screen = Screen::bounds().size;
  // A screen of 320 by 568 gives a landscape window of 568 by 320.
  Size size = isLandscape(to) ? Size{screen.height, screen.width} : screen;
  setFrame({frame().origin, size});
  // A presenter's view waits outside the window while it is covered: it turns too.
  for (const auto& c : all)
    if (!c->parentViewController() && c->isViewLoaded() && c->view()->superview().get() != this)
      c->view()->setFrame(bounds());
  // Laid out now, so the controllers find their views at the new size in the calls that follow.
  layoutIfNeeded();
  for (const auto& c : all) {
    c->viewWillTransitionToSize(size);
    c->willAnimateRotationToInterfaceOrientation(to, kRotationDuration);
  }
  for (const auto& c : all) c->didRotateFromInterfaceOrientation(from);
}

}  // namespace ui
