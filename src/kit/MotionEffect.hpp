#pragma once

#include <string>

// A tilt-driven offset of one view property: as the device tilts along `horizontal` (else
// the vertical axis) the property moves between the two relative values. Nothing tilts on
// this machine; the containers keep the effects they install so that a host with a tilt
// sensor (and the tests) can read them.
struct InterpolatingMotionEffect {
  std::string keyPath;  // "center.x" or "center.y"
  bool horizontal = true;
  double minimumRelativeValue = 0;
  double maximumRelativeValue = 0;
  bool operator==(const InterpolatingMotionEffect&) const = default;
};
