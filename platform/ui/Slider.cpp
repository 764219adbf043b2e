/*
 * Maps between a value and the position of a thumb on a track. A touch goes through
 * beginTracking() and continueTracking() to follow(), which turns the finger's x into a value,
 * stores it with setValue() and sends the event; endTracking() sends it instead when the slider is
 * not continuous.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>

namespace ui {
namespace {
// Falls back from the exact state to the normal image, then to null, for which thumbSize() uses
// the default size.
ImageRef find(const std::map<unsigned, ImageRef>& images, unsigned state) {
  if (auto it = images.find(state); it != images.end()) return it->second;
  if (auto it = images.find(ControlState::Normal); it != images.end()) return it->second;
  return nullptr;
}
}  // namespace

void Slider::setValue(double value, bool) {
  value = std::clamp(value, min_, std::max(min_, max_));
  if (value == value_) return;
  value_ = value;
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  min_ = v;
  // Pushes the maximum up so the range never inverts: raising the minimum to 5 on a range of 0 to
  // 1 makes both ends, and the value, 5.
  max_ = std::max(max_, v);
  value_ = std::clamp(value_, min_, max_);
}

void Slider::setMaximumValue(double v) {
  max_ = v;
  min_ = std::min(min_, v);
  value_ = std::clamp(value_, min_, max_);
}

void Slider::setThumbImage(ImageRef image, unsigned state) {
  thumbs_[state] = std::move(image);
}
ImageRef Slider::thumbImageForState(unsigned state) const {
  return find(thumbs_, state);
}
void Slider::setMinimumTrackImage(ImageRef image, unsigned state) {
  minTracks_[state] = std::move(image);
}
void Slider::setMaximumTrackImage(ImageRef image, unsigned state) {
  maxTracks_[state] = std::move(image);
}
ImageRef Slider::minimumTrackImageForState(unsigned state) const {
  return find(minTracks_, state);
}
ImageRef Slider::maximumTrackImageForState(unsigned state) const {
  return find(maxTracks_, state);
}

Size Slider::thumbSize() const {
  if (auto image = thumbImageForState(state())) return image->size();
  return {kThumbSize, kThumbSize};
}

Rect Slider::trackRectForBounds(const Rect& bounds) const {
  return {bounds.x(), bounds.midY() - 1, bounds.width(), 2};
}

Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& track, double value) const {
  Size t = thumbSize();
  double range = max_ - min_;
  // An empty range puts the thumb at the start rather than dividing by zero.
  double fraction = range > 0 ? (value - min_) / range : 0;
  return {track.x() + fraction * std::max(0.0, track.width() - t.width), bounds.midY() - t.height / 2,
          t.width, t.height};
}

// The thumb follows the finger from where it was grabbed; a touch beside the thumb moves it
// there first.
bool Slider::beginTracking(const Touch& touch) {
  Rect track = trackRectForBounds(bounds());
  Rect thumb = thumbRectForBounds(bounds(), track, value_);
  Point p = touch.locationIn(this);
  // The thumb can be grabbed up to 10 points outside its edges. With its centre at 160, a touch at
  // 165 keeps an offset of 5 and the thumb stays put; a touch at 200 misses it and the thumb jumps
  // there.
  grabOffset_ = thumb.insetBy(-10, -10).contains(p) ? p.x - thumb.midX() : 0;
  moved_ = false;
  if (grabOffset_ == 0) follow(touch);
  return true;
}

bool Slider::continueTracking(const Touch& touch) {
  follow(touch);
  return true;
}

void Slider::endTracking(const Touch&) {
  if (!continuous && moved_) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Slider::follow(const Touch& touch) {
  Rect track = trackRectForBounds(bounds());
  double usable = std::max(1.0, track.width() - thumbSize().width);
  double centre = touch.locationIn(this).x - grabOffset_;
  // Inverse of thumbRectForBounds(): on a track of 320 with a thumb of 28, a centre at 160 gives
  // (160 - 14) / 292 = 0.5.
  double fraction = std::clamp((centre - track.x() - thumbSize().width / 2) / usable, 0.0, 1.0);
  double old = value_;
  setValue(min_ + fraction * (max_ - min_));
  if (value_ == old) return;
  moved_ = true;
  if (continuous) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace ui
