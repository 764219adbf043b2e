/*
 * Turns the touches a view receives into control events and runs the actions registered for them.
 * A touch-down sets the highlight and the inside flag, a move compares its inside result with the
 * stored one to add enter or exit bits, and the end or cancel of the touch resets both. Where a
 * list of touches is read, only its first entry counts. The highlight and the tracking hooks are
 * brought up to date before the actions run, so an action sees the control's new state.
 */
#include "platform/ui/Control.hpp"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  stateDidChange();
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  stateDidChange();
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  stateDidChange();
  setNeedsDisplay();
}

unsigned Control::state() const {
  unsigned s = ControlState::Normal;
  if (highlighted_) s |= ControlState::Highlighted;
  if (!enabled_) s |= ControlState::Disabled;
  if (selected_) s |= ControlState::Selected;
  return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  if (a == hAlign_) return;
  hAlign_ = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  if (a == vAlign_) return;
  vAlign_ = a;
  setNeedsLayout();
}

// Answers 0, which is no valid id, when the action is empty or the mask has no bits.
int Control::addTarget(unsigned events, Action action) {
  if (!action || events == 0) return 0;
  targets_.push_back({nextId_, events, std::move(action)});
  return nextId_++;
}

void Control::removeTarget(int id) {
  std::erase_if(targets_, [&](const Target& t) { return t.id == id; });
}

bool Control::hasTargets(unsigned events) const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [&](const Target& t) { return (t.events & events) != 0; });
}

// The mask may combine events: an action registered for both TouchDown and TouchDownRepeat runs
// once when the two are sent together.
void Control::sendActionsForControlEvents(unsigned events) {
  auto keep = shared_from_this();  // an action may remove the control
  // Actions added or removed by an action take effect from the next event.
  for (auto targets = targets_; const auto& t : targets)
    if (t.events & events) t.action(*this);
}

// With bounds 100 wide from 0, the accepted x runs from -70 up to but not including 170.
bool Control::touchCountsInside(const Touch& touch) const {
  return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(touch.locationIn(this));
}

void Control::touchesBegan(const std::vector<Touch>& touches) {
  if (!isEnabled() || touches.empty()) return;
  const Touch& t = touches.front();
  tracking_ = beginTracking(t);
  touchInside_ = true;
  setHighlighted(true);
  unsigned events = ControlEvent::TouchDown;
  if (t.tapCount > 1) events |= ControlEvent::TouchDownRepeat;
  sendActionsForControlEvents(events);
}

void Control::touchesMoved(const std::vector<Touch>& touches) {
  if (!isEnabled() || touches.empty()) return;
  const Touch& t = touches.front();
  bool inside = touchCountsInside(t);
  unsigned events = inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
  // Crossing the limit outwards sends TouchDragOutside and TouchDragExit together; touchInside_
  // must still hold the previous answer here.
  if (inside != touchInside_) events |= inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
  touchInside_ = inside;
  setHighlighted(inside);
  if (tracking_) tracking_ = continueTracking(t);
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const std::vector<Touch>& touches) {
  if (!isEnabled() || touches.empty()) return;
  const Touch& t = touches.front();
  touchInside_ = touchCountsInside(t);
  setHighlighted(false);
  if (tracking_) endTracking(t);
  tracking_ = false;
  sendActionsForControlEvents(touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
  // Cleared after the actions, so that during TouchUpInside isTouchInside() still answers true.
  touchInside_ = false;
}

void Control::touchesCancelled(const std::vector<Touch>&) {
  setHighlighted(false);
  if (tracking_) cancelTracking();
  // Read before both flags are cleared; with neither set, no TouchCancel goes out.
  bool wasTracking = tracking_ || touchInside_;
  tracking_ = false;
  touchInside_ = false;
  if (wasTracking && isEnabled()) sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace ui
