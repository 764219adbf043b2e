#pragma once

#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// Two fingers moving apart or together. The scale is the distance between them over the
// distance when the gesture began (or when the scale was last set); the velocity is the
// change of the scale per second at the last move.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  // How far the distance must change before the pinch begins.
  static constexpr double kHysteresis = 8;

  double scale() const { return scale_; }
  // Makes the present distance the base of `scale` (a pinch handler usually sets 1).
  void setScale(double scale);
  double velocity() const { return velocity_; }
  void reset() override;

 protected:
  void began(const Touch&) override { setState(GestureState::Failed); }
  void fingers(TouchPhase phase, const std::vector<Touch>& touches) override;

 private:
  static double spread(const std::vector<Touch>& touches);
  double startDistance_ = 0, lastDistance_ = 0, lastTime_ = 0;
  double scale_ = 1, velocity_ = 0;
};

}  // namespace ui
