#include "platform/ui/TapGestureRecognizer.hpp"

#include <cmath>

namespace ui {

void TapGestureRecognizer::began(const Touch& touch) {
  start_ = touch.location;
}

void TapGestureRecognizer::moved(const Touch& touch) {
  if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) > kAllowableMovement)
    setState(GestureState::Failed);
}

void TapGestureRecognizer::ended(const Touch& touch) {
  setState(touch.tapCount == numberOfTapsRequired ? GestureState::Ended : GestureState::Failed);
}

}  // namespace ui
