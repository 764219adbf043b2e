/*
 * Maintains the view tree and what depends on it: geometry, layout, coordinate conversion, hit
 * testing, touch forwarding and first responder changes. Position is stored as centre, bounds and
 * transform, and the frame is computed from them. Parents hold shared references to their
 * subviews, which point back weakly. The window is found by walking up to the root, so a detached
 * view has none. Size and tree changes mark layout as needed, and layoutIfNeeded settles it from
 * the parent down.
 */
#include "platform/ui/View.hpp"

#include <algorithm>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/Window.hpp"

namespace ui {
namespace {

// Moves one axis of a subview by the share of `delta` that its flexible parts take.
void resizeAxis(double& pos, double& len, double oldParent, double delta, bool flexMin, bool flexLen,
                bool flexMax) {
  double minMargin = pos, maxMargin = oldParent - pos - len;
  int count = int(flexMin) + int(flexLen) + int(flexMax);
  if (count == 0 || delta == 0) return;
  // With a position of 10, a length of 50 and a delta of 30, a flexible leading margin and length
  // total 60, so the position gains 5 and the length 25. The trailing margin is not stored: its
  // share is simply the space left over.
  double total = (flexMin ? minMargin : 0) + (flexLen ? len : 0) + (flexMax ? maxMargin : 0);
  // When the flexible parts total nothing there are no proportions to follow, so the delta is
  // split equally, which also avoids dividing by zero.
  auto share = [&](double part) { return total > 0 ? delta * part / total : delta / count; };
  if (flexMin) pos += share(minMargin);
  if (flexLen) len += share(len);
}

}  // namespace

View::View(const Rect& frame) {
  // A frame with a size reaches setNeedsLayout before any shared pointer owns the view; window()
  // allows for that.
  setFrame(frame);
}

// In ViewAnimation.cpp.
void dropViewAnimations(View& view);

View::~View() {
  dropViewAnimations(*this);
}

Rect View::frame() const {
  return Presentation{center_, bounds_, transform_, alpha_, backgroundColor_}.frame();
}

void View::setFrame(const Rect& frame) {
  setCenter(frame.center());
  // The bounds origin is kept, so moving or resizing a view does not disturb the scroll position
  // of its content. Negative sizes become 0.
  setBounds({bounds_.origin, {std::max(0.0, frame.width()), std::max(0.0, frame.height())}});
}

void View::setBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  // Called before the assignment, while the old value is still in place; the other animated
  // setters keep the same order.
  willChange(Animated::Bounds);
  Size old = bounds_.size;
  bounds_ = bounds;
  // A change of origin alone only shifts the content, so the subviews keep their frames and no
  // layout is requested.
  if (old != bounds.size) {
    resizeSubviews(old);
    setNeedsLayout();
    setNeedsDisplay();
  }
}

void View::setCenter(Point center) {
  if (center == center_) return;
  willChange(Animated::Center);
  center_ = center;
}

void View::setTransform(const Transform& transform) {
  if (transform == transform_) return;
  willChange(Animated::Transform);
  transform_ = transform;
}

void View::resizeSubviews(Size oldSize) {
  if (!autoresizesSubviews_) return;
  double dw = bounds_.size.width - oldSize.width, dh = bounds_.size.height - oldSize.height;
  for (const auto& sub : subviews_) {
    unsigned m = sub->autoresizingMask_;
    if (m == Autoresize::None) continue;
    Rect f = sub->frame();
    double x = f.x(), w = f.width(), y = f.y(), h = f.height();
    resizeAxis(x, w, oldSize.width, dw, m & Autoresize::FlexibleLeftMargin, m & Autoresize::FlexibleWidth,
               m & Autoresize::FlexibleRightMargin);
    resizeAxis(y, h, oldSize.height, dh, m & Autoresize::FlexibleTopMargin, m & Autoresize::FlexibleHeight,
               m & Autoresize::FlexibleBottomMargin);
    sub->setFrame({x, y, w, h});
  }
}

// ---- tree

void View::addSubview(const ViewRef& view) {
  insertSubview(view, subviews_.size());
}

void View::insertSubview(const ViewRef& view, std::size_t index) {
  // A view cannot hold itself or one of its ancestors.
  if (!view || isDescendantOf(view.get())) return;
  // Moving a view within the same parent is only a reorder: it sends no superview or window
  // notices.
  if (view->superview().get() == this) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t from = static_cast<std::size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // Erasing shifts later views down by one. In [a, b, c], moving a to index 2 becomes index 1
    // and gives [b, a, c], still just before c.
    if (index > from) --index;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     view);
    didReorderSubviews();
    return;
  }
  view->removeFromSuperview();
  attach(view, std::min(index, subviews_.size()));
}

void View::attach(const ViewRef& view, std::size_t index) {
  auto win = window();
  view->willMoveToSuperview(this);
  // The "will" notices go out before the tree changes and the "did" notices after, so window()
  // gives the old answer in the first and the new one in the second.
  if (win) view->notifyWindow(win.get(), true);
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = weak_from_this();
  didAddSubview(view.get());
  didReorderSubviews();
  view->didMoveToSuperview();
  if (win) view->notifyWindow(win.get(), false);
  // Requested again now that the view is linked, because a request made while it was detached
  // found no window to schedule the pass.
  view->setNeedsLayout();
  setNeedsLayout();
}

void View::insertSubviewAbove(const ViewRef& view, const View* sibling) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
  insertSubview(
      view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const ViewRef& view, const View* sibling) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
  insertSubview(view, it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::removeFromSuperview() {
  auto parent = superview_.lock();
  if (!parent) return;
  auto self = shared_from_this();  // alive until the end of this call
  auto win = window();
  // Has to come before the link to the parent is cut: endEditing finds the first responder through
  // window() and would do nothing afterwards.
  if (win) endEditing(true);
  willMoveToSuperview(nullptr);
  if (win) notifyWindow(nullptr, true);
  parent->willRemoveSubview(this);
  std::erase(parent->subviews_, self);
  superview_.reset();
  didMoveToSuperview();
  if (win) notifyWindow(nullptr, false);
  parent->setNeedsLayout();
}

void View::notifyWindow(Window* window, bool will) {
  if (will)
    willMoveToWindow(window);
  else
    didMoveToWindow();
  // Iterates over a copy, since the hooks may add or remove subviews.
  for (const auto& sub : std::vector<ViewRef>(subviews_)) sub->notifyWindow(window, will);
}

void View::bringSubviewToFront(const View* view) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Erasing invalidates the iterator, so the reference is copied first; it also keeps the view
  // alive between the two steps.
  ViewRef keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
  didReorderSubviews();
}

void View::sendSubviewToBack(const View* view) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  ViewRef keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
  didReorderSubviews();
}

std::vector<ViewRef> View::subviewsInDrawingOrder() const {
  std::vector<ViewRef> order(subviews_);
  // The stable sort leaves views of equal zPosition in subview order, so the later one still draws
  // on top.
  std::stable_sort(order.begin(), order.end(), [](const ViewRef& a, const ViewRef& b) {
    return a->layer().zPosition < b->layer().zPosition;
  });
  return order;
}

bool View::isDescendantOf(const View* ancestor) const {
  if (!ancestor) return false;
  if (this == ancestor) return true;
  for (auto v = superview(); v; v = v->superview())
    if (v.get() == ancestor) return true;
  return false;
}

std::shared_ptr<Window> View::window() const {
  // Safe while the view is being made: no owner yet means no window.
  std::shared_ptr<View> root = std::const_pointer_cast<View>(weak_from_this().lock());
  for (auto up = superview(); up; up = up->superview()) root = up;
  // Null when the topmost view is not a Window, as in a tree that has not been attached to one.
  return std::dynamic_pointer_cast<Window>(root);
}

ViewRef View::viewWithTag(int tag) {
  // The view itself is tried first, then each subtree in turn, so the first match in depth-first
  // order wins.
  if (tag_ == tag) return shared_from_this();
  for (const auto& sub : subviews_)
    if (auto found = sub->viewWithTag(tag)) return found;
  return nullptr;
}

// ---- look

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) endEditing(true);
  setNeedsDisplay();
  didChangeHidden();
}

void View::setAlpha(double alpha) {
  // Clamped before the comparison, so that setting 1.5 on an opaque view counts as no change.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  willChange(Animated::Alpha);
  alpha_ = alpha;
  setNeedsDisplay();
}

void View::setBackgroundColor(std::optional<Color> color) {
  if (color == backgroundColor_) return;
  willChange(Animated::BackgroundColor);
  backgroundColor_ = color;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  if (mode == contentMode_) return;
  contentMode_ = mode;
  setNeedsDisplay();
}

Color View::tintColor() const {
  if (tintColor_) return *tintColor_;
  if (auto up = superview()) return up->tintColor();
  return Color::rgba(0, 122 / 255.0, 1);
}

void View::setTintColor(std::optional<Color> color) {
  tintColor_ = color;
  setNeedsDisplay();
  notifyTint();
}

void View::notifyTint() {
  tintColorDidChange();
  // A subview with its own tint stops the walk, because nothing beneath it takes its colour from
  // further up.
  for (const auto& sub : std::vector<ViewRef>(subviews_))
    if (!sub->tintColor_) sub->notifyTint();
}

// ---- layout

void View::setNeedsLayout() {
  needsLayout_ = true;
  if (auto win = window()) win->scheduleLayout();
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the call, so that a request made during layoutSubviews survives for a later
    // pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  // Subviews come after their parent, so those it has just resized are laid out in the same pass.
  for (const auto& sub : std::vector<ViewRef>(subviews_)) sub->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const {
  return bounds_.size;
}

void View::sizeToFit() {
  Size s = sizeThatFits(bounds_.size);
  Rect f = frame();
  setFrame({f.origin, s});
}

// ---- coordinates

Point View::toSuperview(Point p) const {
  // The transform acts about the middle of the bounds, which lands on center_. With centre (50,
  // 50), bounds of 100 by 100 at origin (0, 30) and no transform, the point (0, 30) becomes (-50,
  // -50) and then (0, 0).
  Point local{p.x - bounds_.midX(), p.y - bounds_.midY()};
  Point t = transform_.apply(local);
  return {center_.x + t.x, center_.y + t.y};
}

Point View::fromSuperview(Point p) const {
  Point t = transform_.inverted().apply({p.x - center_.x, p.y - center_.y});
  return {t.x + bounds_.midX(), t.y + bounds_.midY()};
}

Point View::toRoot(Point p) const {
  const View* v = this;
  // Stops in the root's own coordinates: the root's centre and transform are not applied.
  for (auto up = superview(); up; up = up->superview()) {
    p = v->toSuperview(p);
    v = up.get();
  }
  return p;
}

Point View::fromRoot(Point p) const {
  // Recurses up to the root first, then converts one level at a time on the way back down.
  if (auto up = superview()) return fromSuperview(up->fromRoot(p));
  return p;
}

Point View::convertPoint(Point p, const View* to) const {
  Point root = toRoot(p);
  // The two views meet in root coordinates, so the result has meaning only if they share a root. A
  // null target leaves the point there.
  return to ? to->fromRoot(root) : root;
}

Point View::convertPointFrom(Point p, const View* from) const {
  return fromRoot(from ? from->toRoot(p) : p);
}

Rect View::convertRect(const Rect& r, const View* to) const {
  // All four corners are converted because under a rotation any of them can be the outermost; the
  // result is the upright box around them.
  Point a = convertPoint(r.origin, to), b = convertPoint({r.maxX(), r.maxY()}, to);
  Point c = convertPoint({r.maxX(), r.y()}, to), d = convertPoint({r.x(), r.maxY()}, to);
  double minX = std::min({a.x, b.x, c.x, d.x}), minY = std::min({a.y, b.y, c.y, d.y});
  return {minX, minY, std::max({a.x, b.x, c.x, d.x}) - minX, std::max({a.y, b.y, c.y, d.y}) - minY};
}

Rect View::convertRectFrom(const Rect& r, const View* from) const {
  if (!from) {
    Point o = fromRoot(r.origin), e = fromRoot({r.maxX(), r.maxY()});
    return {std::min(o.x, e.x), std::min(o.y, e.y), std::abs(e.x - o.x), std::abs(e.y - o.y)};
  }
  return from->convertRect(r, this);
}

// ---- touches

bool View::pointInside(Point p) const {
  return bounds_.contains(p);
}

ViewRef View::hitTest(Point p) {
  if (hidden_ || !userInteraction_ || alpha_ < 0.01) return nullptr;
  // Tested before the subviews, so a part of a subview that sticks out of its parent is not hit
  // there.
  if (!pointInside(p)) return nullptr;
  // Without any zPosition the subview order is already the drawing order, and the copy and sort
  // are skipped.
  bool layered = std::any_of(subviews_.begin(), subviews_.end(),
                             [](const ViewRef& s) { return s->layer().zPosition != 0; });
  std::vector<ViewRef> sorted;
  if (layered) sorted = subviewsInDrawingOrder();
  const std::vector<ViewRef>& order = layered ? sorted : subviews_;
  // Walked backwards so that the topmost view is asked first.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (auto hit = (*it)->hitTest((*it)->fromSuperview(p))) return hit;
  return shared_from_this();
}

void View::touchesBegan(const std::vector<Touch>& touches) {
  // By default touches climb until some ancestor overrides the method. They pass unconverted,
  // since their locations are in window coordinates.
  if (auto up = superview()) up->touchesBegan(touches);
}
void View::touchesMoved(const std::vector<Touch>& touches) {
  if (auto up = superview()) up->touchesMoved(touches);
}
void View::touchesEnded(const std::vector<Touch>& touches) {
  if (auto up = superview()) up->touchesEnded(touches);
}
void View::touchesCancelled(const std::vector<Touch>& touches) {
  if (auto up = superview()) up->touchesCancelled(touches);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end())
    return;
  // A recogniser belongs to one view at a time, so adding it here takes it from its former view.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
  recognizer->view_ = weak_from_this();
  recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                         [&](const auto& r) { return r.get() == recognizer; });
  if (it == recognizers_.end()) return;
  (*it)->view_.reset();
  recognizers_.erase(it);
}

// ---- first responder

bool View::becomeFirstResponder() {
  auto win = window();
  if (!win || !canBecomeFirstResponder()) return false;
  return win->makeFirstResponder(shared_from_this());
}

bool View::resignFirstResponder() {
  auto win = window();
  // A view without a window counts as having resigned.
  return !win || win->resignFirstResponder(this, false);
}

bool View::isFirstResponder() const {
  auto win = window();
  return win && win->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
  auto win = window();
  if (!win) return true;
  auto current = win->firstResponder();
  // Only a first responder that is this view or lies beneath it is affected; otherwise there is
  // nothing to end and the answer is true.
  if (!current || !current->isDescendantOf(this)) return true;
  return win->resignFirstResponder(current.get(), force);
}

// ---- animations

void View::transition(const ViewRef& view, double duration, ViewTransition kind,
                      const std::function<void()>& changes, std::function<void(bool)> completion) {
  if (view && kind != ViewTransition::None) {
    // Indexed by the numeric value of ViewTransition, so the names must stay in the order of its
    // enumerators.
    static const char* const names[] = {"none",     "flipFromLeft",  "flipFromRight", "curlUp",
                                        "curlDown", "crossDissolve", "flipFromTop",   "flipFromBottom"};
    LayerAnimation record;
    record.type = names[static_cast<int>(kind)];
    record.duration = duration;
    view->layer().addAnimation(record, "transition");
  }
  // Runs for a null view or a kind of None too: the changes still animate, just without a
  // transition record.
  animate(duration, changes, std::move(completion));
}

}  // namespace ui
