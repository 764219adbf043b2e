#pragma once

#include <map>
#include <optional>

#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"

namespace ui {

// A value between a minimum and a maximum, set by dragging the thumb along the track.
// Dragging sends ValueChanged as the value moves (or once at the end when not continuous).
class Slider : public Control {
 public:
  static constexpr double kThumbSize = 28;
  explicit Slider(const Rect& frame = {}) : Control(frame) {}

  double value() const { return value_; }
  // Clamped to the range; no event.
  void setValue(double value, bool animated = false);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
  void setMaximumValue(double v);
  bool continuous = true;

  std::optional<Color> minimumTrackTintColor, maximumTrackTintColor, thumbTintColor;
  void setThumbImage(ImageRef image, unsigned state = ControlState::Normal);
  ImageRef thumbImageForState(unsigned state) const;
  void setMinimumTrackImage(ImageRef image, unsigned state = ControlState::Normal);
  void setMaximumTrackImage(ImageRef image, unsigned state = ControlState::Normal);
  ImageRef minimumTrackImageForState(unsigned state) const;
  ImageRef maximumTrackImageForState(unsigned state) const;

  // Geometry that subclasses may change: the track inside the bounds, and the thumb on it.
  virtual Rect trackRectForBounds(const Rect& bounds) const;
  virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& track, double value) const;

 protected:
  bool beginTracking(const Touch& touch) override;
  bool continueTracking(const Touch& touch) override;
  void endTracking(const Touch& touch) override;

 private:
  void follow(const Touch& touch);
  Size thumbSize() const;

  double value_ = 0, min_ = 0, max_ = 1;
  double grabOffset_ = 0;
  bool moved_ = false;
  std::map<unsigned, ImageRef> thumbs_, minTracks_, maxTracks_;
};

}  // namespace ui
