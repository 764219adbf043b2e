/*
 * Both calls read the device profile afresh and keep nothing between calls.
 */
#include "platform/ui/Screen.hpp"

#include "platform/foundation/Device.hpp"

namespace ui {

Rect Screen::bounds() {
  auto s = fnd::Device::screen();
  return {0, 0, s.width, s.height};
}

double Screen::scale() {
  return fnd::Device::screen().scale;
}

}  // namespace ui
