/*
 * Turns the states of a pan recognizer into changes of the bounds origin. The pan's callback leads
 * to beginDrag(), dragTo() and endDrag(); endDrag() picks a goal and starts a repeating timer
 * whose step() closes in on it until stopDeceleration(). Drags, steps, corrections and
 * setContentOffset() all move the content through applyOffset(), which tells the delegate first
 * and the observers after. The tracking, dragging and decelerating flags decide who may move the
 * content at a given moment, and a count shared by the scroll views keeps the run loop in tracking
 * mode while one of them holds it.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/Clock.hpp"

namespace ui {
namespace {

// Scroll views that now hold the run loop in tracking mode. The mode ends when the last one lets
// go, so one view coming to rest does not end it for another still moving.
int trackingHolders = 0;

// Past an edge the content moves half as far as the finger; `unband` goes back to the finger.
double band(double f, double lo, double hi) {
  // With an edge at 0, a finger position of -40 shows the content at -20, and unband() turns that
  // -20 back into -40.
  if (f < lo) return lo - (lo - f) / 2;
  if (f > hi) return hi + (f - hi) / 2;
  return f;
}

double unband(double o, double lo, double hi) {
  if (o < lo) return lo - (lo - o) * 2;
  if (o > hi) return hi + (o - hi) * 2;
  return o;
}

}  // namespace

// The scroll view's pan: also tells it when a finger goes down and when the touch is over.
class ScrollView::Pan : public PanGestureRecognizer {
 public:
  using PanGestureRecognizer::PanGestureRecognizer;
  ViewRef touchView() const { return touch().view.lock(); }
  // Also ends a drag that is still open when the recognizer resets. After a normal release
  // endDrag() has already run, and its guard makes the second call do nothing.
  void reset() override {
    PanGestureRecognizer::reset();
    if (auto sv = owner()) sv->touchSequenceOver();
  }

 protected:
  void began(const Touch& t) override {
    PanGestureRecognizer::began(t);
    if (auto sv = owner()) sv->touchDown();
  }

 private:
  std::shared_ptr<ScrollView> owner() const { return std::dynamic_pointer_cast<ScrollView>(view()); }
};

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
}

// The hold must be given back here: a view destroyed in mid-motion would otherwise stay in the
// count and keep the run loop in tracking mode.
ScrollView::~ScrollView() {
  if (timer_) timer_->invalidate();
  holdTracking(false);
}

void ScrollView::setUp() {
  attachPan();
}

void ScrollView::didMoveToSuperview() {
  attachPan();
}

const std::shared_ptr<PanGestureRecognizer>& ScrollView::panGestureRecognizer() {
  if (!pan_) {
    // The pan may outlive the view in the window's hands: it finds the view through its own.
    auto pan = std::make_shared<Pan>([](GestureRecognizer& g) {
      if (auto sv = std::dynamic_pointer_cast<ScrollView>(g.view())) sv->panChanged();
    });
    // The block is stored in the pan itself, so it captures a plain pointer; a shared one would
    // make the pan own itself and never be freed.
    Pan* raw = pan.get();
    pan->shouldBegin = [raw] {
      auto sv = std::dynamic_pointer_cast<ScrollView>(raw->view());
      return sv && sv->shouldBeginDrag();
    };
    pan->setEnabled(scrollEnabled_);
    pan_ = pan;
  }
  return pan_;
}

void ScrollView::attachPan() {
  auto& pan = panGestureRecognizer();
  // Reached from both setUp() and didMoveToSuperview(): the pan is added once, and only when a
  // shared_ptr already owns the view.
  if (!pan->view() && !weak_from_this().expired()) addGestureRecognizer(pan);
}

void ScrollView::setScrollEnabled(bool enabled) {
  if (enabled == scrollEnabled_) return;
  scrollEnabled_ = enabled;
  panGestureRecognizer()->setEnabled(enabled);
}

// ---- geometry

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
  Point lo = minimumContentOffset();
  // Content smaller than the view would give a maximum below the minimum. With height 300 in a
  // view of 568 and a top inset of 64, -268 is raised to -64, so the only offset allowed is -64
  // and std::clamp gets a valid range.
  return {std::max(lo.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(lo.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clampOffset(Point p) const {
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollX() const {
  return contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() ||
         (bounces && alwaysBounceHorizontal);
}

bool ScrollView::canScrollY() const {
  return contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() ||
         (bounces && alwaysBounceVertical);
}

void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  setNeedsLayout();
  notify(Observed::ContentSize);
  // Comes last, so observers of the size have heard of it before the offset moves because of it.
  keepOffsetInside();
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  if (inset == contentInset_) return;
  EdgeInsets old = std::exchange(contentInset_, inset);
  setNeedsLayout();
  notify(Observed::ContentInset);
  insetChanges_.notify(old, inset);
  keepOffsetInside();
}

void ScrollView::setFrame(const Rect& frame) {
  View::setFrame(frame);
  keepOffsetInside();
}

void ScrollView::keepOffsetInside() {
  // A finger or a running motion has charge of the offset here; step() clamps its goal anew each
  // time, so a changed limit is still respected.
  if (tracking_ || dragging_ || decelerating_) return;
  Point inside = clampOffset(contentOffset());
  if (inside != contentOffset()) applyOffset(inside);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  // Must come before the new offset is applied, or the next step() would pull the content back
  // towards the old goal.
  if (decelerating_) stopDeceleration(true);
  if (offset == contentOffset()) return;
  applyOffset(offset);
  if (!animated) return;
  std::weak_ptr<View> weak = weak_from_this();
  fnd::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Rect visible = bounds().inset(contentInset_);
  Point p = contentOffset();
  if (rect.minY() < visible.minY())
    p.y = rect.minY() - contentInset_.top;
  else if (rect.maxY() > visible.maxY())
    p.y = std::min(rect.minY(), rect.maxY() - visible.height()) - contentInset_.top;
  if (rect.minX() < visible.minX())
    p.x = rect.minX() - contentInset_.left;
  else if (rect.maxX() > visible.maxX())
    p.x = std::min(rect.minX(), rect.maxX() - visible.width()) - contentInset_.left;
  // Clamping keeps a rectangle near the edge of the content from pulling the offset past its
  // limits.
  setContentOffset(clampOffset(p), animated);
}

void ScrollView::applyOffset(Point offset) {
  // Also stops recursion: a delegate that sets the same offset again from didScroll gets no
  // further round.
  if (offset == contentOffset()) return;
  Point old = contentOffset();
  setBounds({offset, bounds().size});
  setNeedsLayout();
  auto keep = weak_from_this().lock();  // the delegate may let go of the view
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
  notify(Observed::ContentOffset);
  offsetChanges_.notify(old, offset);
}

// ---- observers

int ScrollView::addObserver(Observed what, std::function<void()> callback) {
  int id = nextObserver_++;
  observers_.push_back({id, what, std::move(callback)});
  return id;
}

void ScrollView::removeObserver(int id) {
  std::erase_if(observers_, [id](const Observer& o) { return o.id == id; });
}

void ScrollView::notify(Observed what) {
  // Walks a copy, since a callback may add or remove observers. One removed during the round is
  // skipped by the id check, and one added waits for the next change.
  for (auto list = observers_; const auto& o : list) {
    bool still =
        std::any_of(observers_.begin(), observers_.end(), [&](const Observer& x) { return x.id == o.id; });
    if (still && o.what == what && o.callback) o.callback();
  }
}

// ---- the finger

void ScrollView::holdTracking(bool on) {
  // The flag makes each view count at most once, so repeated calls with the same value are
  // harmless.
  if (on == holding_) return;
  holding_ = on;
  trackingHolders += on ? 1 : -1;
  fnd::RunLoop::main().setTracking(trackingHolders > 0);
}

void ScrollView::touchDown() {
  // Set before the motion is stopped: stopDeceleration() keeps the tracking hold while a finger is
  // down. The next line likewise has to read decelerating_ before it is cleared.
  tracking_ = true;
  stoppedByTouch_ = decelerating_;
  if (decelerating_) stopDeceleration(false);
}

void ScrollView::touchSequenceOver() {
  tracking_ = false;
  if (dragging_) endDrag();
  // When the content still moves, the hold stays and stopDeceleration() gives it back.
  if (!decelerating_) holdTracking(false);
}

bool ScrollView::shouldBeginDrag() const {
  Point t = pan_->translationIn(nullptr);
  // The larger movement decides which axis must be scrollable; equal amounts count as vertical.
  bool horizontal = std::abs(t.x) > std::abs(t.y);
  if (horizontal ? !canScrollX() : !canScrollY()) return false;
  // The innermost scroll view under the finger that can take the drag has it.
  auto touched = static_cast<const Pan&>(*pan_).touchView();
  for (ViewRef v = touched; v && v.get() != this; v = v->superview())
    if (auto inner = std::dynamic_pointer_cast<ScrollView>(v); inner && inner->isDragging()) return false;
  return true;
}

void ScrollView::panChanged() {
  auto keep = weak_from_this().lock();
  auto up = superview();
  // Measured in the superview, because this view's own coordinates shift with the offset that the
  // drag is changing.
  Point t = pan_->translationIn(up.get());
  switch (pan_->state()) {
    case GestureState::Began:
      lockedAxis_ = Axis::None;
      if (directionalLockEnabled && canScrollX() && canScrollY())
        lockedAxis_ = std::abs(t.x) >= std::abs(t.y) ? Axis::X : Axis::Y;
      beginDrag();
      dragTo(t);
      break;
    case GestureState::Changed:
      dragTo(t);
      break;
    case GestureState::Ended:
      dragTo(t);
      endDrag();
      break;
    case GestureState::Cancelled:
      // A negative time fails the check in endDrag(), so the speed stays zero; a bounce back or
      // page snap can still follow.
      sampleTime_[0] = sampleTime_[1] = -1;  // no fling
      endDrag();
      break;
    default:
      break;
  }
}

void ScrollView::beginDrag() {
  if (decelerating_) stopDeceleration(false);
  dragging_ = true;
  // Starting from zero makes the first dragTo() apply the whole translation the pan reports,
  // including what was covered before it began.
  lastTranslation_ = {};
  sampleTranslation_[0] = sampleTranslation_[1] = {};
  sampleTime_[0] = sampleTime_[1] = fnd::Clock::nowSeconds();
  holdTracking(true);
  if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
  notify(Observed::Dragging);
}

void ScrollView::dragTo(Point t) {
  // An unchanged translation must not touch the samples: the Ended call often repeats the last
  // position, and a fresh sample would erase the speed and hide how long the finger rested.
  if (!dragging_ || t == lastTranslation_) return;
  double dx = canScrollX() && lockedAxis_ != Axis::Y ? t.x - lastTranslation_.x : 0;
  double dy = canScrollY() && lockedAxis_ != Axis::X ? t.y - lastTranslation_.y : 0;
  lastTranslation_ = t;
  sampleTranslation_[0] = sampleTranslation_[1];
  sampleTime_[0] = sampleTime_[1];
  sampleTranslation_[1] = t;
  sampleTime_[1] = fnd::Clock::nowSeconds();
  // From where the content is now, so that a delegate that moved it is followed.
  Point lo = minimumContentOffset(), hi = maximumContentOffset(), o = contentOffset();
  // Resistance is removed, the finger's move applied, then resistance put back. With the edge at 0
  // and the content at -20, a finger moving 10 further down gives -40, then -50, then -25.
  Point f{unband(o.x, lo.x, hi.x) - dx, unband(o.y, lo.y, hi.y) - dy};
  Point next = bounces ? Point{band(f.x, lo.x, hi.x), band(f.y, lo.y, hi.y)} : clampOffset(f);
  applyOffset(next);
}

void ScrollView::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  Point velocity;  // of the offset, points per second
  double now = fnd::Clock::nowSeconds(), dt = sampleTime_[1] - sampleTime_[0];
  // The dt check avoids a division by zero when both samples carry the same time.
  if (sampleTime_[0] >= 0 && dt > 0 && now - sampleTime_[1] < kRestTime) {
    // The offset runs against the finger: a translation going from -40 to -56 in 0.016 s gives
    // +1000 points per second.
    velocity = {-(sampleTranslation_[1].x - sampleTranslation_[0].x) / dt,
                -(sampleTranslation_[1].y - sampleTranslation_[0].y) / dt};
  }
  if (lockedAxis_ == Axis::X) velocity.y = 0;
  if (lockedAxis_ == Axis::Y) velocity.x = 0;
  Point o = contentOffset();
  bool outside = clampOffset(o) != o;
  if (pagingEnabled) {
    goal_ = pageFor(velocity);
    tau_ = kSnapTime;
  } else if (outside) {
    // The goal stays outside on purpose and is clamped at each use. Released at -60 with no inset,
    // the content heads for 0; if the delegate then sets a top inset of 50, it heads for -50.
    goal_ = o;
    tau_ = kSnapTime;
  } else {
    goal_ = {o.x + velocity.x * kFlingTime, o.y + velocity.y * kFlingTime};
    tau_ = kFlingTime;
  }
  goal_ = {std::round(goal_.x * 2) / 2, std::round(goal_.y * 2) / 2};  // on a pixel
  Point target = clampOffset(goal_);
  bool willDecelerate = std::abs(target.x - o.x) >= 0.5 || std::abs(target.y - o.y) >= 0.5;
  // Moving on already while the delegate hears of the release, so that an inset it sets
  // then is reached by the motion rather than by a jump.
  decelerating_ = willDecelerate;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
  notify(Observed::Dragging);
  // The delegate or an observer may have stopped the motion or started another drag; the hold is
  // given back only if neither is under way.
  if (!decelerating_ || dragging_) {
    if (!decelerating_ && !dragging_) holdTracking(false);
    return;
  }
  if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  // The delegate can end the motion here too, and a timer that already runs must not be doubled.
  if (!decelerating_ || timer_) return;
  lastStep_ = fnd::Clock::nowSeconds();
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = fnd::RunLoop::main().schedule(
      kFrameInterval, true,
      [weak] {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->step();
      },
      fnd::TimerMode::Common);
}

Point ScrollView::pageFor(Point velocity) const {
  Point o = contentOffset();
  auto axis = [](double offset, double size, double content, double v) {
    if (size <= 0) return offset;
    double p = offset / size;
    // With pages of 320 and an offset of 400, p is 1.25: a forward flick goes to page 2 (640), a
    // backward one to page 1 (320), and a slow release to the nearest, page 1.
    double page = v > kPagingFlickSpeed    ? std::floor(p) + 1
                  : v < -kPagingFlickSpeed ? std::ceil(p) - 1
                                           : std::round(p);
    // A partly filled last page counts as a page: content of 700 over 320 gives 3 pages, so the
    // last index is 2.
    double last = std::max(0.0, std::ceil(content / size) - 1);
    return std::clamp(page, 0.0, last) * size;
  };
  return clampOffset({canScrollX() ? axis(o.x, bounds().width(), contentSize_.width, velocity.x) : o.x,
                      canScrollY() ? axis(o.y, bounds().height(), contentSize_.height, velocity.y) : o.y});
}

void ScrollView::step() {
  if (!decelerating_) return;
  double now = fnd::Clock::nowSeconds();
  // The share of the remaining way depends on elapsed time, so a late frame catches up. A fling at
  // 1000 points per second aims 500 ahead; after 1/60 s k is about 0.033, a first step of about 16
  // points, close to the release speed.
  double k = 1 - std::exp(-std::max(0.0, now - lastStep_) / tau_);
  lastStep_ = now;
  // The allowed offsets may have changed (a pull-to-refresh inset): aim inside them.
  Point goal = clampOffset(goal_), o = contentOffset();
  Point next{o.x + (goal.x - o.x) * k, o.y + (goal.y - o.y) * k};
  bool arrived = std::abs(goal.x - next.x) < 0.5 && std::abs(goal.y - next.y) < 0.5;
  auto keep = weak_from_this().lock();
  applyOffset(arrived ? goal : next);
  if (arrived) stopDeceleration(true);
}

void ScrollView::stopDeceleration(bool notify) {
  if (!decelerating_) return;
  decelerating_ = false;
  if (timer_) timer_->invalidate();
  // Must be cleared, since endDrag() starts no new motion while timer_ is set.
  timer_.reset();
  if (!dragging_ && !tracking_) holdTracking(false);
  if (!notify) return;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

}  // namespace ui
