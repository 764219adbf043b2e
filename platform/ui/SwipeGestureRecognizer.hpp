#pragma once

#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// A quick stroke in one of the allowed directions, recognised once it is long enough.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  struct Direction {
    static constexpr unsigned Right = 1u << 0;
    static constexpr unsigned Left = 1u << 1;
    static constexpr unsigned Up = 1u << 2;
    static constexpr unsigned Down = 1u << 3;
  };
  using GestureRecognizer::GestureRecognizer;
  unsigned direction = Direction::Right;
  static constexpr double kMinimumDistance = 50;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  bool check(const Touch& touch);
  Point start_;
};

}  // namespace ui
