/*
 * Draws a picture and, over it, a gradient clipped to a pie wedge of the current progress. The
 * setters for progress, colours and thickness store their value and ask for a redraw, and draw
 * works from what is stored.
 */
#include "src/detail/PICircularProgressView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Image.hpp"

// Clear and not opaque, so that what lies behind shows through where nothing is drawn.
PICircularProgressView::PICircularProgressView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::clear());
  setOpaque(false);
}

void PICircularProgressView::setProgressTS(double progress) {
  progressTS_ = progress;
  setNeedsDisplay();
}

void PICircularProgressView::setProgress(double progress) {
  setProgressTS(std::clamp(progress, 0.0, 1.0));
}

void PICircularProgressView::setProgressTopGradientColor(std::optional<ui::Color> color) {
  topColor_ = color;
  setNeedsDisplay();
}

void PICircularProgressView::setProgressBottomGradientColor(std::optional<ui::Color> color) {
  bottomColor_ = color;
  setNeedsDisplay();
}

void PICircularProgressView::setThicknessRatio(double ratio) {
  thicknessRatio_ = std::clamp(ratio, 0.0, 1.0);
  setNeedsDisplay();
}

// Progress 0.25 ends at 0 radians, which is three o'clock. The second arc has radius 0 and so adds
// just the centre point; without it, closing the path would cut a chord instead of a slice.
ui::BezierPath PICircularProgressView::wedge(ui::Size size, double progress) {
  const ui::Point centre{size.width / 2, size.height / 2};
  const double radius = std::min(size.width, size.height) / 2;
  const double top = -M_PI / 2;
  const double end = (progress * 360 - 90) / 180 * M_PI;
  ui::BezierPath path;
  path.addArc(centre, radius, top, end, true);
  path.addArc(centre, 0, end, top, false);
  path.close();
  return path;
}

void PICircularProgressView::draw(ui::GraphicsContext& context, const ui::Rect&) {
  const ui::Rect r = bounds();
  const double w = r.size.width, h = r.size.height;
  context.drawImage(ui::Image::named(kBackgroundPicture), r);
  // The clip set below would otherwise stay on the context after this drawing.
  context.save();
  if (topColor_ && bottomColor_) {
    context.clip(wedge(r.size, progressTS_));
    const double y0 = w > h ? 0 : (h - w) / 2;
    const double y1 = w > h ? h : w;
    context.drawLinearGradient({{*topColor_, *bottomColor_}, {0, 1}}, {0, y0}, {0, y1}, false);
  }
  context.restore();
}
