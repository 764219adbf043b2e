#pragma once

#include "platform/ui/Slider.hpp"

// The player's position slider: the track fills the whole control, and the track and the thumb
// take touches in a band well around them, so that a finger need not land on them exactly.
class ZEVO_Slider : public ui::Slider {
 public:
  static constexpr double kSideMargin = 15;
  static constexpr double kVerticalMargin = 20;
  static constexpr double kHitBandTop = 15;

  explicit ZEVO_Slider(const ui::Rect& frame = {}) : ui::Slider(frame) {}

  ui::Rect trackRectForBounds(const ui::Rect& bounds) const override { return bounds; }
  ui::Rect thumbRectForBounds(const ui::Rect& bounds, const ui::Rect& track, double value) const override;
  bool pointInside(ui::Point p) const override;
  ui::ViewRef hitTest(ui::Point p) override;

  // The thumb rectangle last computed.
  const ui::Rect& lastBounds() const { return lastBounds_; }

 private:
  // Where the thumb is now (not where it was last drawn: the value may have moved since).
  ui::Rect currentThumb() const;
  mutable ui::Rect lastBounds_;
};
