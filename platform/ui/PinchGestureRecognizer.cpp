/*
 * Turns the distance between the first two touches into a scale and a velocity. Began stores the
 * base distance, later moves divide the present distance by it, and the state stays Possible until
 * that distance has changed by kHysteresis.
 */
#include "platform/ui/PinchGestureRecognizer.hpp"

#include <cmath>

namespace ui {

double PinchGestureRecognizer::spread(const std::vector<Touch>& touches) {
  if (touches.size() < 2) return 0;
  return std::hypot(touches[1].location.x - touches[0].location.x,
                    touches[1].location.y - touches[0].location.y);
}

void PinchGestureRecognizer::setScale(double scale) {
  if (scale <= 0) return;
  scale_ = scale;
  // Moves the base so that later moves go on from the new scale: at 150 points, setting 1 makes
  // the base 150, and spreading to 300 then gives 2.
  if (lastDistance_ > 0) startDistance_ = lastDistance_ / scale;
}

void PinchGestureRecognizer::fingers(TouchPhase phase, const std::vector<Touch>& touches) {
  double distance = spread(touches);
  double time = touches.front().timestamp;
  if (phase == TouchPhase::Began) {
    if (distance <= 0) return setState(GestureState::Failed);
    startDistance_ = lastDistance_ = distance;
    lastTime_ = time;
    scale_ = 1, velocity_ = 0;
    return;
  }
  if (phase == TouchPhase::Moved && distance > 0 && startDistance_ > 0) {
    bool recognizing = state() == GestureState::Began || state() == GestureState::Changed;
    if (!recognizing && std::abs(distance - startDistance_) < kHysteresis) return;
    double before = scale_;
    scale_ = distance / startDistance_;
    // Two moves with the same timestamp give 0 instead of a division by zero.
    velocity_ = time > lastTime_ ? (scale_ - before) / (time - lastTime_) : 0;
    lastDistance_ = distance;
    lastTime_ = time;
    setState(recognizing ? GestureState::Changed : GestureState::Began);
    return;
  }
  if (phase == TouchPhase::Ended)
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  startDistance_ = lastDistance_ = 0;
}

}  // namespace ui
