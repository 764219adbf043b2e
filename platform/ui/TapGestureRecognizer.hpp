#pragma once

#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// One or more taps: the finger goes down and up without moving away.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired = 1;
  static constexpr double kAllowableMovement = 10;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  Point start_;
};

}  // namespace ui
