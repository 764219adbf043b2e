/*
 * Follows the scroll view it is placed in through two observers, added on entering it and removed
 * on leaving. An offset change during a drag may start the refresh; the end of the drag opens the
 * inset, and endRefreshing closes it. insetOpen_ records whether kHeight has been added to the
 * list's top inset, so that it is added and taken back once.
 */
#include "platform/ui/RefreshControl.hpp"

namespace ui {

RefreshControl::RefreshControl() : Control({0, -kHeight, 320, kHeight}) {
  setAutoresizingMask(Autoresize::FlexibleWidth);
}

RefreshControl::~RefreshControl() {
  if (auto sv = scrollView_.lock()) {
    sv->removeObserver(offsetObserver_);
    sv->removeObserver(dragObserver_);
  }
}

void RefreshControl::setUp() {
  spinner_ = make<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
  addSubview(spinner_);
}

void RefreshControl::layoutSubviews() {
  if (!spinner_) return;
  Size s = spinner_->frame().size;
  spinner_->setFrame(
      {(bounds().width() - s.width) / 2, (bounds().height() - s.height) / 2, s.width, s.height});
}

void RefreshControl::willMoveToSuperview(View*) {
  auto sv = scrollView_.lock();
  if (!sv) return;
  // Gives the list being left its own inset back. This must come before scrollView_ is reset,
  // because openInset reaches the list through it.
  if (insetOpen_) openInset(false);
  sv->removeObserver(offsetObserver_);
  sv->removeObserver(dragObserver_);
  scrollView_.reset();
}

void RefreshControl::didMoveToSuperview() {
  auto sv = std::dynamic_pointer_cast<ScrollView>(superview());
  if (!sv) return;
  scrollView_ = sv;
  // The negative y puts the control just above the content's origin, out of sight until the list
  // is pulled down.
  setFrame({0, -kHeight, sv->bounds().width(), kHeight});
  // The observers hold the control weakly, so watching the list does not keep it alive.
  std::weak_ptr<View> weak = weak_from_this();
  offsetObserver_ = sv->addObserver(ScrollView::Observed::ContentOffset, [weak] {
    if (auto self = std::static_pointer_cast<RefreshControl>(weak.lock())) self->offsetChanged();
  });
  dragObserver_ = sv->addObserver(ScrollView::Observed::Dragging, [weak] {
    if (auto self = std::static_pointer_cast<RefreshControl>(weak.lock())) self->draggingChanged();
  });
}

void RefreshControl::offsetChanged() {
  auto sv = scrollView_.lock();
  if (!sv || !sv->isDragging() || refreshing_ || firedThisDrag_) return;
  // Only a finger pulls: a wheel turned on past the top just stops there.
  if (sv->panGestureRecognizer()->isWheel()) return;
  double top = sv->contentInset().top - (insetOpen_ ? kHeight : 0);
  // With a top inset of 20 the list rests at offset -20. At -80 the pull is 60 and triggers; at
  // -79 it is 59 and does not.
  if (-(sv->contentOffset().y + top) < kTriggerDistance) return;
  // Both flags are set before the event goes out, so a handler may call endRefreshing at once, and
  // firedThisDrag_ still stops a second event in the same drag.
  firedThisDrag_ = true;
  refreshing_ = true;
  if (spinner_) spinner_->startAnimating();
  sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void RefreshControl::draggingChanged() {
  auto sv = scrollView_.lock();
  if (!sv) return;
  if (sv->isDragging()) {
    firedThisDrag_ = false;
    return;
  }
  // If the refresh ended while the finger was still down, nothing is opened.
  if (refreshing_ && !insetOpen_) openInset(true);
}

void RefreshControl::beginRefreshing() {
  if (refreshing_) return;
  refreshing_ = true;
  if (spinner_) spinner_->startAnimating();
  auto sv = scrollView_.lock();
  // During a drag the inset waits for draggingChanged, so the list does not shift under the
  // finger.
  if (sv && !sv->isDragging() && !insetOpen_) openInset(true);
}

void RefreshControl::endRefreshing() {
  if (!refreshing_) return;
  refreshing_ = false;
  if (spinner_) spinner_->stopAnimating();
  if (insetOpen_) openInset(false);
}

void RefreshControl::openInset(bool open) {
  auto sv = scrollView_.lock();
  insetOpen_ = open;
  if (!sv) return;
  EdgeInsets in = sv->contentInset();
  // The change is relative, so an inset of 20 goes to 80 and back to 20, and changes made by
  // others in between survive. Callers check insetOpen_ first to keep opening and closing paired.
  in.top += open ? kHeight : -kHeight;
  sv->setContentInset(in);
}

}  // namespace ui
