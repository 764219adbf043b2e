#include "platform/ui/Switch.hpp"

namespace ui {

// A switch always has its own size, wherever it is put.
Switch::Switch(const Rect& frame) : Control({frame.origin, kSize}) {}

void Switch::setOn(bool on, bool) {
  if (on == on_) return;
  on_ = on;
  setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch) {
  if (!bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(touch.locationIn(this))) return;
  setOn(!on_);
  sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace ui
