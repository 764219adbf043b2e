#pragma once

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// A finger held still for a while: Began once it was held long enough, Changed as it moves,
// Ended when it lifts. The wait runs on the run loop's timers.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  double minimumPressDuration = 0.5;
  double allowableMovement = 10;
  void reset() override;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  Point start_;
  fnd::TimerRef timer_;
};

}  // namespace ui
