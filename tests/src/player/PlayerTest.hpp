#pragma once

#include <ostream>

#include "platform/ui/Geometry.hpp"

namespace ui {
// Frames print as numbers in failure messages.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
}  // namespace ui
