/*
 * Turns the touches of a finger into pan states, a translation and a velocity. Positions are kept
 * in window coordinates and converted only when a caller asks for a view's.
 */
#include "platform/ui/PanGestureRecognizer.hpp"

#include <cmath>

#include "platform/ui/View.hpp"

namespace ui {

void PanGestureRecognizer::began(const Touch& touch) {
  start_ = touch.location;
  velocity_ = {};
  lastTime_ = touch.timestamp;
}

void PanGestureRecognizer::moved(const Touch& touch) {
  double dt = touch.timestamp - lastTime_;
  // Two events with the same timestamp keep the earlier velocity, which avoids dividing by zero.
  if (dt > 0)
    velocity_ = {(touch.location.x - touch.previousLocation.x) / dt,
                 (touch.location.y - touch.previousLocation.y) / dt};
  lastTime_ = touch.timestamp;
  if (state() == GestureState::Possible) {
    // A move of (6, 8) from the start measures 10 and begins the pan; Changed comes with the next
    // move.
    if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) >= kHysteresis)
      setState(GestureState::Began);
    return;
  }
  setState(GestureState::Changed);
}

void PanGestureRecognizer::ended(const Touch&) {
  setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

Point PanGestureRecognizer::translationIn(const View* v) const {
  Point now = touch().location;
  if (!v) return {now.x - start_.x, now.y - start_.y};
  Point a = v->convertPointFrom(start_, nullptr), b = v->convertPointFrom(now, nullptr);
  return {b.x - a.x, b.y - a.y};
}

// Moves the start point so that translationIn() gives this value at the finger's present place.
void PanGestureRecognizer::setTranslation(Point translation, const View* v) {
  Point now = touch().location;
  if (v) {
    // Translate in the view's coordinates, then back to the window's.
    Point inView = v->convertPointFrom(now, nullptr);
    Point startInView{inView.x - translation.x, inView.y - translation.y};
    start_ = v->convertPoint(startInView, nullptr);
  } else {
    start_ = {now.x - translation.x, now.y - translation.y};
  }
}

Point PanGestureRecognizer::velocityIn(const View* v) const {
  if (!v) return velocity_;
  // Converting the origin too and subtracting it cancels the view's position, which must not count
  // in a velocity.
  Point o = v->convertPointFrom({0, 0}, nullptr), p = v->convertPointFrom(velocity_, nullptr);
  return {p.x - o.x, p.y - o.y};
}

}  // namespace ui
