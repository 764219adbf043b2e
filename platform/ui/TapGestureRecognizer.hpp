#pragma once

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// One or more taps: the finger goes down and up without moving away.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired = 1;
  static constexpr double kAllowableMovement = 10;
  // How long a recogniser of several taps waits for the next one before it fails.
  static constexpr double kMaximumTapInterval = 0.35;
  ~TapGestureRecognizer() override;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;
  bool isWaiting() const override { return waiting_ != nullptr; }

 private:
  void stopWaiting();
  Point start_;
  fnd::TimerRef waiting_;
};

}  // namespace ui
