#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) targets_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
  if (action) targets_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed))
    setState(GestureState::Cancelled);
}

void GestureRecognizer::setState(GestureState state) {
  bool starting =
      state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
  if (starting && shouldBegin && !shouldBegin()) state = GestureState::Failed;
  state_ = state;
  if (state == GestureState::Possible || state == GestureState::Failed) return;
  auto keep = shared_from_this();  // a target may drop the recognizer
  for (auto targets = targets_; auto& t : targets) t(*this);
}

void GestureRecognizer::touchesBegan(const Touch& touch) {
  touch_ = touch;
  if (state_ == GestureState::Possible) began(touch);
}

void GestureRecognizer::touchesMoved(const Touch& touch) {
  touch_ = touch;
  if (state_ != GestureState::Failed && state_ != GestureState::Ended && state_ != GestureState::Cancelled)
    moved(touch);
}

void GestureRecognizer::touchesEnded(const Touch& touch) {
  touch_ = touch;
  if (state_ != GestureState::Failed && state_ != GestureState::Ended && state_ != GestureState::Cancelled)
    ended(touch);
}

void GestureRecognizer::touchesCancelled(const Touch& touch) {
  touch_ = touch;
  if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
}

void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
}

}  // namespace ui
