#pragma once

#include <memory>

#include "platform/ui/Geometry.hpp"

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen. Locations are in the coordinates of the window it touches.
struct Touch {
  Point location;
  Point previousLocation;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  double timestamp = 0;      // seconds of the clock
  std::weak_ptr<View> view;  // the view hit when the touch began
  // A turn of a mouse wheel standing in for a finger that drags the content; it never taps
  // and pulls nothing down to refresh.
  bool wheel = false;

  // The location in `v`'s own coordinates (the window's when `v` is null).
  Point locationIn(const View* v) const;
  Point previousLocationIn(const View* v) const;
};

}  // namespace ui
