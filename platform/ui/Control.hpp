/*
 * Defines the event and state bits, the content alignments and the base view for things a user
 * presses. The touch overrides feed sendActionsForControlEvents, which picks from the registered
 * targets by mask, while a change of the enabled, selected or highlighted flag leads to
 * stateDidChange and a redraw. A subclass follows a finger through the tracking hooks and can send
 * further events, such as ValueChanged, through the same call.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.hpp"

namespace ui {

// Single bits, so one registration or one send can name several events with |.
struct ControlEvent {
  static constexpr unsigned TouchDown = 1u << 0;
  static constexpr unsigned TouchDownRepeat = 1u << 1;
  static constexpr unsigned TouchDragInside = 1u << 2;
  static constexpr unsigned TouchDragOutside = 1u << 3;
  static constexpr unsigned TouchDragEnter = 1u << 4;
  static constexpr unsigned TouchDragExit = 1u << 5;
  static constexpr unsigned TouchUpInside = 1u << 6;
  static constexpr unsigned TouchUpOutside = 1u << 7;
  static constexpr unsigned TouchCancel = 1u << 8;
  static constexpr unsigned ValueChanged = 1u << 12;
  static constexpr unsigned EditingDidBegin = 1u << 16;
  static constexpr unsigned EditingChanged = 1u << 17;
  static constexpr unsigned EditingDidEnd = 1u << 18;
  static constexpr unsigned EditingDidEndOnExit = 1u << 19;
  // Covers bits 0 to 11, so ValueChanged at bit 12 is not among the touch events.
  static constexpr unsigned AllTouchEvents = 0xFFFu;
  // Bits 16 to 19, which are the four editing events above.
  static constexpr unsigned AllEditingEvents = 0xF0000u;
  static constexpr unsigned AllEvents = 0xFFFFFFFFu;
};

// Bits; Normal is none of them.
struct ControlState {
  static constexpr unsigned Normal = 0;
  static constexpr unsigned Highlighted = 1u << 0;
  static constexpr unsigned Disabled = 1u << 1;
  static constexpr unsigned Selected = 1u << 2;
};

// Control stores the chosen alignments and asks for layout when one changes, but places no content
// itself.
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that turns touches into events (touch down, up inside, value changed, ...) and
// calls the actions registered for them, in the order they were added.
class Control : public View {
 public:
  using Action = std::function<void(Control&)>;
  explicit Control(const Rect& frame = {}) : View(frame) {}

  bool isEnabled() const { return enabled_; }
  // An override of this or the other two flag setters must call the base one, or the flag,
  // stateDidChange and the redraw are skipped.
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // Built from the three flags at each call: a selected control that is disabled answers 2 | 4 =
  // 6.
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Answers an id for removeTarget.
  int addTarget(unsigned events, Action action);
  // An id that is not registered is ignored.
  void removeTarget(int id);
  // Ids handed out before are not used again, since nextId_ keeps counting.
  void removeAllTargets() { targets_.clear(); }
  bool hasTargets(unsigned events) const;
  void sendActionsForControlEvents(unsigned events);

  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

  // How far outside its bounds a dragging finger still counts as inside.
  static constexpr double kTouchSlop = 70;

 protected:
  // Tracking of one finger; the default does nothing and accepts.
  virtual bool beginTracking(const Touch&) { return true; }
  // Answering false ends the tracking: no later hook is called for that touch, though its drag and
  // up events still go out.
  virtual bool continueTracking(const Touch&) { return true; }
  virtual void endTracking(const Touch&) {}
  virtual void cancelTracking() {}
  // After the enabled, selected or highlighted flag changed.
  virtual void stateDidChange() {}

 private:
  bool touchCountsInside(const Touch& touch) const;

  struct Target {
    int id;
    unsigned events;
    Action action;
  };
  std::vector<Target> targets_;
  // Starts at one because addTarget answers 0 for a refusal.
  int nextId_ = 1;
  ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  // The last inside answer, compared at the next move to find enter and exit.
  bool touchInside_ = false;
};

}  // namespace ui
