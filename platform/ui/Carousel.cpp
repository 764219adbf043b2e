/*
 * Shows a window of items around a fractional scroll offset that code, a timer or a finger
 * changes. setScrollOffset(), step() and dragTo() each set the offset, normalise it, call place()
 * and then tell the delegate, so the delegate hears of a change once the views match it. place()
 * has loadItems() fetch or retire views and placeItem() position each holder. A drag ends in
 * endDrag(), which picks a resting item and hands it to moveTo(); the timer then calls step()
 * until the target is reached. The item width comes from the first view loaded, and dragging does
 * nothing until it is known.
 */
#include "platform/ui/Carousel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/foundation/Clock.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ScrollView.hpp"

namespace ui {

// The carousel's pan: also tells it when a finger goes down and when the touch is over.
class Carousel::Pan : public PanGestureRecognizer {
 public:
  using PanGestureRecognizer::PanGestureRecognizer;
  // When the pan has already ended the drag, touchSequenceOver() finds dragging_ false and the
  // settling motion under way, and leaves both alone.
  void reset() override {
    PanGestureRecognizer::reset();
    if (auto c = owner()) c->touchSequenceOver();
  }

 protected:
  void began(const Touch& t) override {
    PanGestureRecognizer::began(t);
    if (auto c = owner()) c->touchDown();
  }

 private:
  std::shared_ptr<Carousel> owner() const { return std::dynamic_pointer_cast<Carousel>(view()); }
};

Carousel::Carousel(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
}

Carousel::~Carousel() {
  if (timer_) timer_->invalidate();
}

void Carousel::setUp() {
  // The callbacks find the carousel through the recogniser's view instead of capturing it, and
  // capture the recogniser as a raw pointer: a shared one stored in its own closure would keep it
  // alive for good.
  pan_ = std::make_shared<Pan>([](GestureRecognizer& g) {
    if (auto c = std::dynamic_pointer_cast<Carousel>(g.view())) c->panChanged();
  });
  Pan* raw = pan_.get();
  pan_->shouldBegin = [raw] {
    auto c = std::dynamic_pointer_cast<Carousel>(raw->view());
    if (!c || c->count_ == 0 || !c->scrollEnabled_) return false;
    Point t = raw->translationIn(nullptr);
    // The pan begins when the finger has moved further along the carousel than across it. A
    // horizontal one refuses a movement of (6, 8), and a tie as well, which leaves it to others.
    return c->vertical_ ? std::abs(t.y) > std::abs(t.x) : std::abs(t.x) > std::abs(t.y);
  };
  addGestureRecognizer(pan_);
  tap_ = std::make_shared<TapGestureRecognizer>([](GestureRecognizer& g) {
    if (auto c = std::dynamic_pointer_cast<Carousel>(g.view())) c->tapped(g);
  });
  TapGestureRecognizer* tapRaw = tap_.get();
  // A control or a scrolling list inside an item takes its own taps.
  tap_->shouldReceiveTouch = [tapRaw](const Touch& touch) {
    // Walks up from the touched view and stops at the carousel itself, so a scroll view that
    // contains the carousel doesn't block its taps.
    const View* carousel = tapRaw->view().get();
    for (auto v = touch.view.lock(); v && v.get() != carousel; v = v->superview())
      if (dynamic_cast<Control*>(v.get()) || dynamic_cast<ScrollView*>(v.get())) return false;
    return true;
  };
  addGestureRecognizer(tap_);
}

void Carousel::setType(CarouselType type) {
  if (type == type_) return;
  type_ = type;
  setNeedsLayout();
}

void Carousel::setScrollEnabled(bool enabled) {
  if (enabled == scrollEnabled_) return;
  // Once dragging_ is cleared, later reports from the same pan change nothing, as dragTo() and
  // endDrag() both test it.
  scrollEnabled_ = enabled;
  // A drag under way ends where the finger left the items.
  if (!enabled && dragging_) endDrag(false);
}

void Carousel::didScrollFrom(double before) {
  if (offset_ == before) return;
  if (auto d = delegate()) d->carouselDidScroll(*this);
}

void Carousel::setVertical(bool vertical) {
  if (vertical == vertical_) return;
  vertical_ = vertical;
  setNeedsLayout();
}

double Carousel::option(CarouselOption which, double value) const {
  auto d = delegate();
  // The delegate is handed the carousel itself, as with every other question it answers.
  return d ? d->valueForOption(const_cast<Carousel&>(*this), which, value) : value;
}

bool Carousel::wraps() const {
  return option(CarouselOption::Wrap, 0) != 0;
}

// ---- the arithmetic of the ring

int Carousel::wrapIndex(int index) const {
  // The remainder of a negative number is negative in C++, hence the second step: with 5 items, -1
  // gives -1, then 4.
  return count_ > 0 ? ((index % count_) + count_) % count_ : 0;
}

// Into (-n/2, n/2]: the short way round, forwards when both ways are as long.
double Carousel::wrapDistance(double distance) const {
  // With 5 items a distance of 4 becomes -1; with 4 items, -2 becomes 2, the forward way.
  const double n = count_;
  return n > 0 ? distance - n * std::ceil((distance - n / 2) / n) : distance;
}

double Carousel::clampOffset(double offset) const {
  // Without items the upper bound would be -1, below the lower one, which std::clamp doesn't
  // allow.
  if (count_ == 0) return 0;
  return std::clamp(offset, 0.0, static_cast<double>(count_ - 1));
}

double Carousel::offsetForItemAtIndex(int index) const {
  const double d = index - offset_;
  return wraps() ? wrapDistance(d) : d;
}

int Carousel::currentItemIndex() const {
  if (count_ == 0) return -1;
  // On a ring of 5 an offset of 4.6 rounds to 5, which is item 0 again.
  const int nearest = static_cast<int>(std::lround(offset_));
  if (nearest >= 0 && nearest < count_) return nearest;
  // Past either end: wrapping on, the ring goes on; off, the end item is the nearest.
  return wraps() ? wrapIndex(nearest) : std::clamp(nearest, 0, count_ - 1);
}

// Keeps a wrapping offset in [0, n), with whatever is measured from it.
void Carousel::normalise() {
  if (count_ == 0 || !wraps()) return;
  // All four values move by the same whole number of turns, so a motion or drag under way goes on
  // without a jump. With 5 items, offset 5.2 and target 6 become 0.2 and 1; the target itself may
  // lie outside the ring.
  const double shift = count_ * std::floor(offset_ / count_);
  if (shift == 0) return;
  offset_ -= shift;
  from_ -= shift;
  target_ -= shift;
  dragStartOffset_ -= shift;
}

// ---- items and their views

void Carousel::reloadData() {
  const double before = offset_;
  // Items on their way to the centre are put there: a reload never leaves them between two.
  if (moving_ && !dragging_) offset_ = target_;
  normalise();  // on the old ring, before its size changes
  stopMoving();
  auto ds = dataSource();
  count_ = ds ? std::max(0, ds->numberOfItemsInCarousel(*this)) : 0;
  // The old views reach the pool before place() asks for new ones, so they can be reused. Clearing
  // the width makes the first new view measure it again.
  for (const auto& item : items_) retire(item);
  items_.clear();
  itemWidth_ = 0;
  // If 10 items shrink to 5, offset 7 becomes 2 on a ring and 4 without wrapping.
  if (count_ > 0 && wraps())
    offset_ -= count_ * std::floor(offset_ / count_);
  else
    offset_ = clampOffset(offset_);
  // The data source and delegate are called from here on and may drop the last reference to the
  // carousel; this one holds it until the method returns.
  auto keep = weak_from_this().lock();
  place();
  didScrollFrom(before);
}

// Leaves items_ alone; the caller removes the entry.
void Carousel::retire(const Item& item) {
  item.holder->removeFromSuperview();
  if (!item.view) return;
  item.view->removeFromSuperview();
  pool_.push_back(item.view);
}

void Carousel::place() {
  loadItems();
  for (const auto& item : items_) placeItem(item);
}

void Carousel::loadItems() {
  auto ds = dataSource();
  if (!ds || count_ == 0) {
    for (const auto& item : items_) retire(item);
    items_.clear();
    return;
  }
  const bool wrap = wraps();
  const double axis = vertical_ ? bounds().height() : bounds().width();
  const double spacing = option(CarouselOption::Spacing, 1.0);
  // Enough items to cover the carousel plus one for those partly in sight: 320 points with items
  // of 100 and spacing 1 give 4 + 1 = 5. Until a width is known, one item is loaded to measure.
  const double filling = itemWidth_ > 0 && spacing > 0 ? std::ceil(axis / (itemWidth_ * spacing)) + 1 : 1;
  const int visible = static_cast<int>(
      std::clamp(std::lround(option(CarouselOption::VisibleItems, filling)), 1L, static_cast<long>(count_)));

  // The `visible` items nearest the centre, as far as half of them reach to either side.
  const double reach = (visible + 1) / 2.0;
  std::vector<std::pair<double, int>> near;
  const int first = static_cast<int>(std::floor(offset_)) - visible;
  const int last = static_cast<int>(std::ceil(offset_)) + visible;
  for (int k = first; k <= last; ++k) {
    const int index = wrap ? wrapIndex(k) : k;
    if (index < 0 || index >= count_) continue;
    // On a small ring several values of k name the same item, which must get a single view.
    if (std::any_of(near.begin(), near.end(), [&](const auto& n) { return n.second == index; })) continue;
    const double distance = std::abs(offsetForItemAtIndex(index));
    if (distance < reach) near.emplace_back(distance, index);
  }
  // Sorted by distance, then index, so the cut drops the farthest; of two equally far, the lower
  // index stays.
  std::sort(near.begin(), near.end());
  if (near.size() > static_cast<std::size_t>(visible)) near.resize(static_cast<std::size_t>(visible));
  auto wanted = [&](int index) {
    return std::any_of(near.begin(), near.end(), [&](const auto& n) { return n.second == index; });
  };

  // Leaving items are retired before new ones are loaded, so their views can be reused in this
  // same pass.
  std::erase_if(items_, [&](const Item& item) {
    if (wanted(item.index)) return false;
    retire(item);
    return true;
  });
  const bool measured = itemWidth_ > 0;
  for (const auto& [distance, index] : near) {
    if (std::any_of(items_.begin(), items_.end(), [index = index](const Item& i) { return i.index == index; }))
      continue;
    ViewRef reusing;
    if (!pool_.empty()) {
      reusing = std::move(pool_.back());
      pool_.pop_back();
    }
    ViewRef view = ds->viewForItemAtIndex(*this, index, reusing);
    // A view the data source didn't take goes back to the pool and is offered again for the next
    // item.
    if (reusing && view != reusing) pool_.push_back(std::move(reusing));
    auto holder = std::make_shared<View>();
    if (view) {
      const Size size = view->frame().size;
      view->setFrame({{0, 0}, size});
      holder->setBounds({{0, 0}, size});
      holder->addSubview(view);
      if (itemWidth_ <= 0) itemWidth_ = vertical_ ? size.height : size.width;
    }
    addSubview(holder);
    // An item is recorded even when its view is null, so the data source isn't asked for it again
    // on every pass.
    items_.push_back({index, holder, view});
  }
  // The first view told the item width, which decides how many items fill the carousel.
  if (!measured && itemWidth_ > 0) loadItems();
}

void Carousel::placeItem(const Item& item) {
  const double offset = offsetForItemAtIndex(item.index);
  Transform transform;
  if (type_ == CarouselType::Custom) {
    if (auto d = delegate()) transform = d->itemTransformForOffset(*this, offset, Transform::identity());
  } else {
    // Item 2 places from the centre, 100 wide with spacing 1.1, is moved 220 points.
    const double along = offset * itemWidth_ * option(CarouselOption::Spacing, 1.0);
    transform = vertical_ ? Transform::translation(0, along) : Transform::translation(along, 0);
  }
  item.holder->setCenter({bounds().midX(), bounds().midY()});
  item.holder->setTransform(transform);
  item.holder->setAlpha(alphaFor(offset));
  // tapped() compares these depths as well to find the frontmost item.
  item.holder->layer().zPosition = -std::abs(offset);
}

double Carousel::alphaFor(double offset) const {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double a = option(CarouselOption::FadeMin, -kInf), b = option(CarouselOption::FadeMax, kInf);
  // The two limits may come in either order. With limits -1 and 1, range 2 and minimum alpha 0.2,
  // an item at 2 is 1 beyond, half faded, and gets 1 - 0.5 * 0.8 = 0.6. A range of 0 fades at
  // once.
  const double lo = std::min(a, b), hi = std::max(a, b);
  const double beyond = offset < lo ? lo - offset : offset > hi ? offset - hi : 0;
  if (beyond <= 0) return 1;
  const double range = option(CarouselOption::FadeRange, 1.0);
  const double minAlpha = std::clamp(option(CarouselOption::FadeMinAlpha, 0.0), 0.0, 1.0);
  const double faded = range > 0 ? std::min(1.0, beyond / range) : 1.0;
  return 1 - faded * (1 - minAlpha);
}

std::vector<int> Carousel::indexesForVisibleItems() const {
  std::vector<int> out;
  for (const auto& item : items_) out.push_back(item.index);
  // items_ is in loading order, not index order.
  std::sort(out.begin(), out.end());
  return out;
}

ViewRef Carousel::itemViewAtIndex(int index) const {
  for (const auto& item : items_)
    if (item.index == index) return item.view;
  return nullptr;
}

void Carousel::layoutSubviews() {
  // A new size can change how many items fill the carousel, so views are loaded again and not just
  // moved.
  place();
}

// ---- moving from code

void Carousel::setScrollOffset(double offset) {
  // Otherwise the next step() would overwrite the offset set here.
  stopMoving();
  const double before = offset_;
  offset_ = wraps() ? offset : clampOffset(offset);
  normalise();
  auto keep = weak_from_this().lock();
  place();
  didScrollFrom(before);
}

void Carousel::scrollToItemAtIndex(int index, bool animated) {
  if (count_ == 0 || dragging_) return;
  // On a ring of 5 at offset 4, item 0 gives target 5, one step forwards; normalise() turns it
  // into 0 on arrival.
  const double target = wraps() ? offset_ + wrapDistance(index - offset_) : clampOffset(index);
  if (!animated) {
    setScrollOffset(target);
    return;
  }
  moveTo(target, true);
}

void Carousel::moveTo(double target, bool animated) {
  const double now = fnd::Clock::nowSeconds();
  target_ = target;
  from_ = offset_;
  startTime_ = lastStep_ = now;
  animating_ = animated;
  // Already there: nothing moves, and the delegate isn't told of an end.
  if (std::abs(target - offset_) < 1e-9) {
    stopMoving();
    return;
  }
  moving_ = true;
  // A running timer is kept for the new target; step() reads the fields set above.
  if (timer_) return;
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = fnd::RunLoop::main().schedule(
      kFrameInterval, true,
      [weak] {
        if (auto self = std::static_pointer_cast<Carousel>(weak.lock())) self->step();
      },
      fnd::TimerMode::Common);
}

void Carousel::step() {
  if (!moving_) return;
  const double now = fnd::Clock::nowSeconds(), before = offset_;
  bool done;
  if (animating_) {
    const double p = kScrollDuration > 0 ? std::clamp((now - startTime_) / kScrollDuration, 0.0, 1.0) : 1.0;
    // Speeds up over the first half and slows down over the second: a quarter of the time covers
    // 0.125 of the way, three quarters 0.875.
    const double eased = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    offset_ = from_ + (target_ - from_) * eased;
    done = p >= 1;
  } else {
    // The share covered depends on the time elapsed, so late ticks don't slow the approach: 1/60 s
    // covers about 19% of what is left. It would never quite arrive, hence the threshold, after
    // which the offset is set to the target.
    const double k = 1 - std::exp(-std::max(0.0, now - lastStep_) / kSettleTime);
    offset_ += (target_ - offset_) * k;
    done = std::abs(target_ - offset_) < 1e-3;
  }
  lastStep_ = now;
  if (done) offset_ = target_;
  normalise();
  auto keep = weak_from_this().lock();
  place();
  // Stopped before the two reports below, so a delegate that starts a new scroll from one of them
  // doesn't have it cancelled here.
  if (done) stopMoving();
  didScrollFrom(before);
  if (!done) return;
  if (auto d = delegate()) d->carouselDidEndScrollingAnimation(*this);
}

void Carousel::stopMoving() {
  // The offset stays where it is, perhaps between two items; bringing one to the centre is left to
  // the callers.
  moving_ = false;
  animating_ = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
}

// ---- the finger

void Carousel::touchDown() {
  if (moving_) stopMoving();
}

void Carousel::touchSequenceOver() {
  if (dragging_) endDrag(false);
  // A touch that stopped the items between two brings the nearer to the centre.
  if (!moving_ && count_ > 0) {
    const double nearest = std::round(offset_);
    if (std::abs(nearest - offset_) > 1e-9) moveTo(wraps() ? nearest : clampOffset(nearest), false);
  }
}

void Carousel::panChanged() {
  auto keep = weak_from_this().lock();
  const Point t = pan_->translationIn(this);
  const double along = vertical_ ? t.y : t.x;
  switch (pan_->state()) {
    case GestureState::Began:
      stopMoving();
      dragging_ = true;
      dragStartOffset_ = offset_;
      // Both samples start out equal, so a release without further movement has no time span and
      // no speed.
      sample_[0] = sample_[1] = 0;
      sampleTime_[0] = sampleTime_[1] = fnd::Clock::nowSeconds();
      dragTo(along);
      break;
    case GestureState::Changed:
      dragTo(along);
      break;
    case GestureState::Ended:
      dragTo(along);
      endDrag(true);
      break;
    case GestureState::Cancelled:
      endDrag(false);
      break;
    default:
      break;
  }
}

void Carousel::dragTo(double along) {
  if (!dragging_ || itemWidth_ <= 0) return;
  // A repeated position adds no sample, so the newest time is that of the last real movement;
  // endDrag() uses it to tell a resting finger.
  if (along != sample_[1]) {
    sample_[0] = sample_[1];
    sampleTime_[0] = sampleTime_[1];
    sample_[1] = along;
    sampleTime_[1] = fnd::Clock::nowSeconds();
  }
  const double before = offset_;
  // Counted from the start of the drag, not from the last offset, so the halving below doesn't
  // build up. A finger 150 points to the left over items of 100 moves the offset by +1.5.
  double next = dragStartOffset_ - along * option(CarouselOption::OffsetMultiplier, 1.0) / itemWidth_;
  if (!wraps()) {
    // Past either end the items follow the finger at half speed.
    const double hi = std::max(0, count_ - 1);
    // With 5 items, -1 becomes -0.5 and 5 becomes 4.5.
    if (next < 0) next /= 2;
    if (next > hi) next = hi + (next - hi) / 2;
  }
  offset_ = next;
  normalise();
  auto keep = weak_from_this().lock();
  place();
  didScrollFrom(before);
}

void Carousel::endDrag(bool fling) {
  if (!dragging_) return;
  dragging_ = false;
  double velocity = 0;  // items per second
  const double now = fnd::Clock::nowSeconds(), dt = sampleTime_[1] - sampleTime_[0];
  // 20 points to the left in 0.02 s over items of 100 is 10 items a second, which kFlingTime turns
  // into 3 items further.
  if (fling && dt > 0 && now - sampleTime_[1] < kRestTime && itemWidth_ > 0)
    velocity = -(sample_[1] - sample_[0]) / dt * option(CarouselOption::OffsetMultiplier, 1.0) / itemWidth_;
  double target = std::round(offset_ + velocity * kFlingTime);
  if (pagingEnabled_) {
    // A drag begun at item 2 ends at 1, 2 or 3, however fast the release.
    const double page = std::round(dragStartOffset_);
    target = std::clamp(target, page - 1, page + 1);
  }
  moveTo(wraps() ? target : clampOffset(target), false);
}

void Carousel::tapped(GestureRecognizer& tap) {
  if (tap.state() != GestureState::Ended) return;
  const Point p = tap.locationIn(this);
  // The frontmost item under the finger.
  const Item* hit = nullptr;
  for (const auto& item : items_) {
    if (item.holder->isHidden() || item.holder->alpha() <= 0) continue;
    // Converting into the holder takes its transform into account, so moved or scaled items are
    // hit where they appear.
    if (!item.holder->pointInside(item.holder->convertPointFrom(p, this))) continue;
    if (!hit || item.holder->layer().zPosition > hit->holder->layer().zPosition) hit = &item;
  }
  if (!hit) return;
  // Copied because `hit` points into items_, which the delegate may change by reloading. The
  // current item is read after that call, so a scroll made by the delegate counts.
  const int index = hit->index;
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->didSelectItemAtIndex(*this, index);
  if (index != currentItemIndex()) scrollToItemAtIndex(index, true);
}

}  // namespace ui
