/*
 * Converts a touch's window coordinates to a view's own; the null source stands for root
 * coordinates.
 */
#include "platform/ui/Touch.hpp"

#include "platform/ui/View.hpp"

namespace ui {

Point Touch::locationIn(const View* v) const {
  return v ? v->convertPointFrom(location, nullptr) : location;
}

Point Touch::previousLocationIn(const View* v) const {
  return v ? v->convertPointFrom(previousLocation, nullptr) : previousLocation;
}

}  // namespace ui
