/*
 * Races a timer against the finger. If the timer fires while the state is still Possible, the
 * press begins; moving too far or lifting before that cancels the timer and fails the gesture.
 */
#include "platform/ui/LongPressGestureRecognizer.hpp"

#include <cmath>

namespace ui {

void LongPressGestureRecognizer::began(const Touch& touch) {
  start_ = touch.location;
  // A weak reference keeps the waiting timer from prolonging the recognizer's life.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = fnd::RunLoop::main().after(
      minimumPressDuration,
      [weak] {
        auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
        if (self && self->state() == GestureState::Possible) self->setState(GestureState::Began);
      },
      fnd::TimerMode::Common);
}

void LongPressGestureRecognizer::moved(const Touch& touch) {
  if (state() == GestureState::Possible) {
    // This is the straight-line distance from the start: a move of (6, 8) is exactly 10 and still
    // allowed by default. Once the press has begun, the limit no longer applies.
    if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) > allowableMovement) {
      if (timer_) timer_->invalidate();
      setState(GestureState::Failed);
    }
    return;
  }
  setState(GestureState::Changed);
}

void LongPressGestureRecognizer::ended(const Touch&) {
  if (timer_) timer_->invalidate();
  setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void LongPressGestureRecognizer::reset() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  GestureRecognizer::reset();
}

}  // namespace ui
