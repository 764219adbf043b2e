/*
 * Computes where a picture lands in its bounds: scaling modes set the size first, the others keep
 * it and only choose a position.
 */
#include "platform/render/ImagePlacement.hpp"

#include <algorithm>

namespace render {

ui::Rect placeImage(ui::Size image, const ui::Rect& bounds, ui::ContentMode mode) {
  using ui::ContentMode;
  double w = image.width, h = image.height;
  // An empty picture gets an empty rectangle, which also keeps the divisions below from dividing
  // by zero.
  if (w <= 0 || h <= 0) return {bounds.origin, {0, 0}};
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      double sx = bounds.width() / w, sy = bounds.height() / h;
      // For 200 by 100 in a 100 square the ratios are 0.5 and 1: fit gives 100 by 50, fill gives
      // 200 by 100 reaching 50 past each side.
      double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      w *= s;
      h *= s;
      return {bounds.midX() - w / 2, bounds.midY() - h / 2, w, h};
    }
    default:
      break;
  }
  // Its own size: the mode names the edge or corner it keeps to; the other axis is centred.
  double left = bounds.x(), right = bounds.maxX() - w, midX = bounds.midX() - w / 2;
  double top = bounds.y(), bottom = bounds.maxY() - h, midY = bounds.midY() - h / 2;
  // Modes without a case below stay centred on both axes.
  double x = midX, y = midY;
  switch (mode) {
    case ContentMode::Top:
      y = top;
      break;
    case ContentMode::Bottom:
      y = bottom;
      break;
    case ContentMode::Left:
      x = left;
      break;
    case ContentMode::Right:
      x = right;
      break;
    case ContentMode::TopLeft:
      x = left, y = top;
      break;
    case ContentMode::TopRight:
      x = right, y = top;
      break;
    case ContentMode::BottomLeft:
      x = left, y = bottom;
      break;
    case ContentMode::BottomRight:
      x = right, y = bottom;
      break;
    default:
      break;
  }
  return {x, y, w, h};
}

}  // namespace render
