/*
 * Draws a thin line along the longer side of a rectangle, over a clear background.
 */
#include "src/kit/BPView.hpp"

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Screen.hpp"

void BPLine::commonInit() {
  BPView::commonInit();
  setBackgroundColor(ui::Color::clear());
}

void BPLine::draw(ui::GraphicsContext& context, const ui::Rect& rect) {
  context.save();
  context.setStrokeColor(lineColor());
  context.setAntialias(false);
  // At a screen scale of 2 this is 0.5 points, one device pixel.
  context.setLineWidth(1.0 / ui::Screen::scale());
  if (rect.width() > rect.height()) {
    const double y = rect.y() + rect.height() / 2;
    context.strokeLine({0, y}, {rect.maxX(), y});
  } else {
    // A square rectangle also gets the vertical line.
    const double x = rect.x() + rect.width() / 2;
    context.strokeLine({x, 0}, {x, rect.maxY()});
  }
  context.restore();
}
