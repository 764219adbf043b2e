#include "src/kit/ZEVO_Slider.hpp"

#include <algorithm>

ui::Rect ZEVO_Slider::thumbRectForBounds(const ui::Rect& bounds, const ui::Rect& track, double value) const {
  lastBounds_ = ui::Slider::thumbRectForBounds(bounds, track, value);
  return lastBounds_;
}

bool ZEVO_Slider::pointInside(ui::Point p) const {
  if (ui::Slider::pointInside(p)) return true;
  const ui::Rect thumb = currentThumb();
  return p.x >= thumb.x() - kSideMargin && p.x <= thumb.maxX() + kSideMargin && p.y >= -kVerticalMargin &&
         p.y < thumb.height() + kVerticalMargin;
}

ui::ViewRef ZEVO_Slider::hitTest(ui::Point p) {
  ui::ViewRef hit = ui::Slider::hitTest(p);
  if (hit.get() == this) return hit;
  if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return hit;
  // The band above and below keeps a touch near the bar, but only over the track or beside the
  // thumb: a control beside the bar keeps its own touches.
  const ui::Rect thumb = currentThumb();
  const bool overBar = p.x >= std::min(0.0, thumb.x() - kSideMargin) &&
                       p.x <= std::max(bounds().width(), thumb.maxX() + kSideMargin);
  if (overBar && p.y >= -kHitBandTop && p.y < thumb.height() + kVerticalMargin) return shared_from_this();
  return hit;
}

ui::Rect ZEVO_Slider::currentThumb() const {
  return thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value());
}
