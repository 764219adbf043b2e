#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Observable.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// A view whose content is larger than itself and moves under a dragging finger. The content
// offset is the bounds origin; the offsets allowed run from minus the top (left) inset to the
// content size plus the bottom (right) inset less the view's size.
//
// A drag starts once the finger moved 10 points along an axis the view can scroll (its
// content is larger than the view, or it always bounces that way; a scroll view inside another
// one that is being dragged does not start). The content follows the finger point for point,
// and at half speed past the allowed offsets when the view bounces (else it stops there).
// On release the content keeps going at the finger's speed and slows down (nothing keeps going
// after the finger rested 0.05 s), comes back inside the allowed offsets, and with paging stops
// at a multiple of the view's size: the next page when the finger flicked, else the nearest.
// That motion runs on a common-mode timer 60 times a second; from the drag's start to its end
// the run loop is in tracking mode, so default-mode timers wait. A finger put down on moving
// content stops it (without didEndDecelerating). Setting the offset from code during that
// motion ends it (with didEndDecelerating). While nothing moves it, a change of the content
// size, the inset or the view's size brings an offset that fell outside back inside.
class ScrollView : public View {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr double kFlingTime = 0.5;         // how long a fling keeps going (time constant)
  static constexpr double kSnapTime = 0.08;         // a bounce back or a page snap (time constant)
  static constexpr double kPagingFlickSpeed = 200;  // points per second that turn the page
  static constexpr double kRestTime = 0.05;         // a finger that rested this long flings nothing

  explicit ScrollView(const Rect& frame = {});
  ~ScrollView() override;
  void setUp() override;
  void setFrame(const Rect& frame) override;

  Point contentOffset() const { return bounds().origin; }
  // Animated: the offset changes at once, didEndScrollingAnimation follows on a later turn.
  void setContentOffset(Point offset, bool animated = false);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset);
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // The smallest move that shows the rectangle (content coordinates) inside the insets.
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool bounces = true;
  bool alwaysBounceVertical = false;
  bool alwaysBounceHorizontal = false;
  bool pagingEnabled = false;
  // A drag that starts more along one axis than the other moves the content along that axis
  // only, to its release (when the content can move both ways).
  bool directionalLockEnabled = false;
  bool scrollsToTop = true;
  bool showsHorizontalScrollIndicator = true;
  bool showsVerticalScrollIndicator = true;
  EdgeInsets scrollIndicatorInsets;
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);

  // Tracking: a finger is down on it. Dragging: the finger moves the content.
  // Decelerating: the content moves on after the finger left.
  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  // Not owned.
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer();

  // Observers of the offset, the content size and the inset, told after each change (the
  // offset's after the delegate's didScroll), and of the dragging flag when it changes.
  enum class Observed { ContentOffset, ContentSize, ContentInset, Dragging };
  int addObserver(Observed what, std::function<void()> callback);
  void removeObserver(int id);
  // The same for the offset and the inset with the old and the new value.
  fnd::ChangeObservers<Point>& contentOffsetChanges() { return offsetChanges_; }
  fnd::ChangeObservers<EdgeInsets>& contentInsetChanges() { return insetChanges_; }

  // A finger put down while the content was moving stopped it; lists take no tap then.
  bool touchStoppedScrolling() const { return stoppedByTouch_; }

 protected:
  void didMoveToSuperview() override;

 private:
  class Pan;
  void attachPan();
  void touchDown();
  void touchSequenceOver();
  void panChanged();
  bool shouldBeginDrag() const;
  void beginDrag();
  void dragTo(Point translation);
  void endDrag();
  void step();
  void stopDeceleration(bool notify);
  void applyOffset(Point offset);
  void keepOffsetInside();
  void notify(Observed what);
  void holdTracking(bool on);
  bool canScrollX() const;
  bool canScrollY() const;
  Point clampOffset(Point p) const;
  Point pageFor(Point velocity) const;

  struct Observer {
    int id;
    Observed what;
    std::function<void()> callback;
  };
  enum class Axis { None, X, Y };
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  Axis lockedAxis_ = Axis::None;
  std::vector<Observer> observers_;
  int nextObserver_ = 1;
  fnd::ChangeObservers<Point> offsetChanges_;
  fnd::ChangeObservers<EdgeInsets> insetChanges_;
  Size contentSize_;
  EdgeInsets contentInset_;
  // The drag: the last translation, and two samples for the release speed.
  Point lastTranslation_;
  Point sampleTranslation_[2];
  double sampleTime_[2] = {0, 0};
  // The motion after release.
  fnd::TimerRef timer_;
  Point goal_;
  double tau_ = kFlingTime;
  double lastStep_ = 0;
  bool scrollEnabled_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool holding_ = false;
  bool stoppedByTouch_ = false;
};

}  // namespace ui
