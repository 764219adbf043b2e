#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/CarouselDataSource.hpp"
#include "platform/ui/CarouselDelegate.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// How a carousel places its items: in a row, `Spacing` item widths apart, or wherever the
// delegate's transform puts them.
enum class CarouselType { Linear, Custom };

// Items in a row (or a column) around a centred one, moved by a dragging finger. The scroll
// offset counts items: item i stands at i - scrollOffset() items from the centre, and the
// current item is the one nearest the centre. With wrapping on, the items form a ring: the
// offset stays in [0, n) and an item's distance from the centre is taken the short way round.
//
// Only the items nearest the centre have views (`VisibleItems` of them); an item view that
// leaves goes to a pool and is handed back to the data source for the next item that comes.
// Each view sits in a holder centred in the carousel that takes the item's transform, its fade
// and its depth (the nearer the centre, the more in front).
//
// A drag moves the items with the finger (`OffsetMultiplier` items per item width); on release
// they go on at the finger's speed, slow down and come to rest with an item at the centre
// (without wrapping, never beyond the first or the last). A finger put down stops that motion.
// A tap on an item tells the delegate, then brings the item to the centre (a tap on a control
// or a scroll view inside the item is theirs). The motion runs on a
// common-mode timer 60 times a second, on the run loop's clock.
//
// With scrolling off, a finger moves nothing (taps still select); only code turns the items.
// With paging on, a drag or a fling ends at most one item from where it began. The delegate
// hears every change of the scroll offset and the end of every motion.
class Carousel : public View {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr double kScrollDuration = 0.4;  // scrollToItemAtIndex, animated
  static constexpr double kFlingTime = 0.3;       // a release at v items/s carries v x this further
  static constexpr double kSettleTime = 0.08;     // time constant of the approach to rest
  static constexpr double kRestTime = 0.05;       // a finger that rested this long flings nothing

  explicit Carousel(const Rect& frame = {});
  ~Carousel() override;
  void setUp() override;

  // Not owned.
  void setDataSource(std::weak_ptr<CarouselDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  std::shared_ptr<CarouselDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<CarouselDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<CarouselDelegate> delegate() const { return delegate_.lock(); }

  CarouselType type() const { return type_; }
  void setType(CarouselType type);
  bool isVertical() const { return vertical_; }
  void setVertical(bool vertical);

  // Reads the number of items again and gives every item in sight a new view (reusing the
  // old ones); the current item stays where it still exists.
  void reloadData();
  int numberOfItems() const { return count_; }
  bool wraps() const;
  // The width of an item view along the carousel (its height when vertical), from the first
  // view loaded; 0 without one.
  double itemWidth() const { return itemWidth_; }

  double scrollOffset() const { return offset_; }
  void setScrollOffset(double offset);
  // -1 without items.
  int currentItemIndex() const;
  void setCurrentItemIndex(int index) { scrollToItemAtIndex(index, false); }
  // With wrapping, any index names the item at that place of the ring, reached the short way
  // (the forward way when both are as short); without, the index is kept to the items.
  // Ignored while a finger drags the items.
  void scrollToItemAtIndex(int index, bool animated);
  // In items from the centre, the short way round when wrapping.
  double offsetForItemAtIndex(int index) const;
  // The items that have views now, and their views (null for another item).
  std::vector<int> indexesForVisibleItems() const;
  ViewRef itemViewAtIndex(int index) const;
  // How many item views wait for reuse.
  std::size_t reusableViewCount() const { return pool_.size(); }

  // On by default.
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  // Off by default.
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  // Kept for screens that set them; the motion here does not depend on them.
  double decelerationRate = 0.95;
  double bounceDistance = 1.0;
  bool edgeRecognition = false;

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return moving_ && !animating_; }
  bool isScrolling() const { return moving_ && animating_; }

  void layoutSubviews() override;

 private:
  class Pan;
  struct Item {
    int index;
    ViewRef holder;
    ViewRef view;
  };
  double option(CarouselOption which, double value) const;
  int wrapIndex(int index) const;
  double wrapDistance(double distance) const;
  double clampOffset(double offset) const;
  void normalise();
  void place();
  void loadItems();
  void retire(const Item& item);
  void placeItem(const Item& item);
  double alphaFor(double offset) const;
  void touchDown();
  void touchSequenceOver();
  void panChanged();
  void dragTo(double translation);
  void endDrag(bool fling);
  void moveTo(double target, bool animated);
  void step();
  void stopMoving();
  void tapped(GestureRecognizer& tap);
  // Tells the delegate when the offset moved from `before`.
  void didScrollFrom(double before);

  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;

  std::weak_ptr<CarouselDataSource> dataSource_;
  std::weak_ptr<CarouselDelegate> delegate_;
  CarouselType type_ = CarouselType::Linear;
  bool vertical_ = false;
  int count_ = 0;
  double offset_ = 0;
  double itemWidth_ = 0;
  std::vector<Item> items_;
  std::vector<ViewRef> pool_;
  std::shared_ptr<Pan> pan_;
  std::shared_ptr<TapGestureRecognizer> tap_;
  // The drag: where it started, and two samples of the finger for the release speed.
  double dragStartOffset_ = 0;
  double sample_[2] = {0, 0};
  double sampleTime_[2] = {0, 0};
  bool dragging_ = false;
  // The motion: an animated scroll from `from_` over kScrollDuration, or the approach to rest.
  fnd::TimerRef timer_;
  bool moving_ = false;
  bool animating_ = false;
  double from_ = 0, target_ = 0, startTime_ = 0, lastStep_ = 0;
};

}  // namespace ui
