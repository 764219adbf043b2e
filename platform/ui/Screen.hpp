#pragma once

#include "platform/ui/Geometry.hpp"

namespace ui {

// The device's screen, from the device profile: 320 x 568 points at scale 2 unless set.
class Screen {
 public:
  static Rect bounds();
  static double scale();
};

}  // namespace ui
