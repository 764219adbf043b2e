/*
 * Runs the state machine behind a gesture. Touches are stored and passed to a subclass's hooks
 * while the gesture is open, the hooks call setState(), and setState() tells first the waiting
 * recognisers and then the targets. A start is held back while a recogniser it depends on is
 * undecided; settled() and otherSettled() later release or drop it. The object must be owned by a
 * shared_ptr, as setState() calls shared_from_this().
 */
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
  if (starting && state != GestureState::Failed) {
    // A dependency that recognised outweighs one still undecided, so both are gathered before
    // choosing. When held, held_ keeps Began or Ended while state_ stays Possible.
    bool otherWon = false, pending = false;
    for (const auto& weak : mustFail_)
      if (auto other = weak.lock()) {
        otherWon = otherWon || other->isRecognizing();
        pending = pending || other->state_ == GestureState::Possible;
      }
    if (otherWon)
      state = GestureState::Failed;
    else if (pending) {
      held_ = state;
      return;
    }
  }
  state_ = state;
  auto keep = shared_from_this();  // a target may drop the recognizer
  // Waiters hear the outcome before the targets run. A refused start is reported here, so the next
  // line leaves it out.
  if (starting) settled(state != GestureState::Failed);
  if (state == GestureState::Failed && !starting) settled(false);
  if (state == GestureState::Possible || state == GestureState::Failed) return;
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
  // Read before state_ is overwritten. A held gesture is no failure: held_ outlives the reset
  // until otherSettled() decides.
  bool failedQuietly = state_ == GestureState::Possible && !held_ && !isWaiting();
  state_ = GestureState::Possible;
  if (failedQuietly) settled(false);
}

void GestureRecognizer::touchesWithFingers(TouchPhase phase, const std::vector<Touch>& touches) {
  if (touches.empty()) return;
  Point sum;
  for (const auto& t : touches) sum = {sum.x + t.location.x, sum.y + t.location.y};
  touch_ = touches.front();
  // The centre is the mean: fingers at (10, 20) and (30, 40) give (20, 30). The other fields come
  // from the first finger.
  touch_.location = {sum.x / touches.size(), sum.y / touches.size()};
  touch_.phase = phase;
  if (phase == TouchPhase::Cancelled) {
    touchesCancelled(touch_);
    return;
  }
  if (state_ != GestureState::Failed && state_ != GestureState::Ended && state_ != GestureState::Cancelled)
    fingers(phase, touches);
}

void GestureRecognizer::fingers(TouchPhase phase, const std::vector<Touch>&) {
  if (phase == TouchPhase::Began && state_ == GestureState::Possible) setState(GestureState::Failed);
  if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  if (!other || other.get() == this) return;
  mustFail_.push_back(other);
  other->waiters_.push_back(weak_from_this());
}

// Tells the recognisers waiting on this one whether it recognised or failed.
void GestureRecognizer::settled(bool recognized) {
  for (auto waiters = waiters_; const auto& weak : waiters)
    if (auto waiter = weak.lock()) waiter->otherSettled(!recognized);
}

void GestureRecognizer::otherSettled(bool failed) {
  if (!held_) return;
  if (!failed) {
    held_.reset();
    // Failed stands just while this recogniser's own waiters are told, so that they don't count it
    // as undecided.
    state_ = GestureState::Failed;
    settled(false);
    state_ = GestureState::Possible;
    return;
  }
  // reset() returns to Possible before it reports a failure, so Possible alone doesn't mean
  // undecided; isWaiting() must hold too.
  for (const auto& weak : mustFail_)
    if (auto other = weak.lock(); other && other->state_ == GestureState::Possible && other->isWaiting())
      return;
  GestureState held = *held_;
  held_.reset();
  state_ = GestureState::Possible;
  auto keep = shared_from_this();
  // With the list emptied, setState() can't find a dependency already back in Possible and hold
  // the gesture a second time.
  auto waitingOn = std::move(mustFail_);
  setState(held);
  mustFail_ = std::move(waitingOn);
  // A discrete gesture that was held is over: ready for the next touches.
  if (held == GestureState::Ended) state_ = GestureState::Possible;
}

}  // namespace ui
