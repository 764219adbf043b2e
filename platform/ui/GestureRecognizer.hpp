#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Touch.hpp"

namespace ui {

class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches the touches of its view (and of the views inside it) and calls its targets when it
// recognises its gesture: a discrete gesture once with Ended, a continuous one with Began,
// Changed and Ended. A recognised gesture cancels the touches in the view unless told not to.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {});
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  void addTarget(Action action);
  GestureState state() const { return state_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Where the finger is, in `v`'s coordinates (the window's when null).
  Point locationIn(const View* v) const { return touch_.locationIn(v); }
  // The finger is a turn of a mouse wheel (see Touch::wheel).
  bool isWheel() const { return touch_.wheel; }

  bool cancelsTouchesInView = true;
  // Asked before a touch is given to the recognizer; false keeps the touch from it.
  std::function<bool(const Touch&)> shouldReceiveTouch;
  // Asked when the gesture would begin; false makes it fail.
  std::function<bool()> shouldBegin;

  // The window hands over the touches of one finger.
  void touchesBegan(const Touch& touch);
  void touchesMoved(const Touch& touch);
  void touchesEnded(const Touch& touch);
  void touchesCancelled(const Touch& touch);
  // Two or more fingers at once, handed over together; the location is their centre. A
  // recogniser of one finger fails when a second finger comes.
  void touchesWithFingers(TouchPhase phase, const std::vector<Touch>& touches);
  // Back to Possible, after the finger left. A recogniser still Possible then has failed,
  // unless it waits for more (a second tap).
  virtual void reset();

  // This recogniser recognises only once `other` failed: until then its gesture is held, and
  // it fails when `other` recognises.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
  bool isRecognizing() const {
    return state_ == GestureState::Began || state_ == GestureState::Changed || state_ == GestureState::Ended;
  }

 protected:
  virtual void began(const Touch&) {}
  virtual void moved(const Touch&) {}
  virtual void ended(const Touch&) {}
  virtual void fingers(TouchPhase phase, const std::vector<Touch>&);
  // Still hoping to recognise after the fingers left.
  virtual bool isWaiting() const { return false; }
  // Moves to a new state; the targets hear Began, Changed, Ended and Cancelled.
  void setState(GestureState state);
  const Touch& touch() const { return touch_; }

 private:
  friend class View;
  std::weak_ptr<View> view_;
  std::vector<Action> targets_;
  GestureState state_ = GestureState::Possible;
  Touch touch_;
  bool enabled_ = true;
  void settled(bool recognized);
  void otherSettled(bool failed);
  std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
  std::vector<std::weak_ptr<GestureRecognizer>> waiters_;
  std::optional<GestureState> held_;
};

}  // namespace ui
