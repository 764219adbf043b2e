/*
 * Measures the offset from where the touch began and settles the gesture as soon as one axis
 * clearly wins, or fails it on lift if none did.
 */
#include "platform/ui/SwipeGestureRecognizer.hpp"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::began(const Touch& touch) {
  start_ = touch.location;
}

bool SwipeGestureRecognizer::check(const Touch& touch) {
  double dx = touch.location.x - start_.x, dy = touch.location.y - start_.y;
  unsigned d = 0;
  // With dx 60 and dy 20 this is Right; with dy 30 it is neither, since 30 is not under half of
  // 60.
  if (std::abs(dx) >= kMinimumDistance && std::abs(dy) < std::abs(dx) / 2)
    d = dx > 0 ? Direction::Right : Direction::Left;
  if (std::abs(dy) >= kMinimumDistance && std::abs(dx) < std::abs(dy) / 2)
    d = dy > 0 ? Direction::Down : Direction::Up;
  if (d == 0) return false;
  setState((d & direction) ? GestureState::Ended : GestureState::Failed);
  return true;
}

void SwipeGestureRecognizer::moved(const Touch& touch) {
  check(touch);
}

void SwipeGestureRecognizer::ended(const Touch& touch) {
  if (!check(touch)) setState(GestureState::Failed);
}

}  // namespace ui
