/*
 * Turns a finger's down, move and up into the result of a tap gesture. Enough taps settle it at
 * once, while too few start a timer on the main run loop that fails it, unless a new touch or
 * destruction cancels the wait first.
 */
#include "platform/ui/TapGestureRecognizer.hpp"

#include <cmath>

namespace ui {

TapGestureRecognizer::~TapGestureRecognizer() {
  stopWaiting();
}

void TapGestureRecognizer::stopWaiting() {
  if (auto t = std::move(waiting_)) t->invalidate();
}

void TapGestureRecognizer::began(const Touch& touch) {
  stopWaiting();
  start_ = touch.location;
}

void TapGestureRecognizer::moved(const Touch& touch) {
  if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) > kAllowableMovement)
    setState(GestureState::Failed);
}

void TapGestureRecognizer::ended(const Touch& touch) {
  if (touch.tapCount >= numberOfTapsRequired) {
    // With two taps required, a tapCount of 2 ends the gesture and 3 fails it.
    setState(touch.tapCount == numberOfTapsRequired ? GestureState::Ended : GestureState::Failed);
    return;
  }
  // Fewer taps than asked for: the next one may still come.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  // The weak capture keeps a pending timer from prolonging the recogniser's life.
  waiting_ = fnd::RunLoop::main().after(kMaximumTapInterval, [weak] {
    auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock());
    if (!self || !self->waiting_) return;
    self->waiting_.reset();
    if (self->state() != GestureState::Possible) return;
    self->setState(GestureState::Failed);
    self->reset();
  });
}

}  // namespace ui
