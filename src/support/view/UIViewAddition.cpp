/*
 * Finds tagged children of a view, and builds rounded-rectangle paths in cairo without painting
 * them.
 */
#include "src/support/view/UIViewAddition.hpp"

#include <cairo.h>

#include <numbers>

ui::ViewRef UIViewAddition::subViewWithTag(const ui::View& view, int tag) {
  for (const auto& subview : view.subviews()) {
    if (subview->tag() == tag) return subview;
  }
  return nullptr;
}

void UIViewAddition::addRoundedRectToPath(cairo_t* context, const ui::Rect& rect, double ovalWidth,
                                          double ovalHeight) {
  if (ovalWidth == 0 || ovalHeight == 0) {
    cairo_rectangle(context, rect.x(), rect.y(), rect.width(), rect.height());
    return;
  }
  // In a space where each corner's oval is a circle of radius 1.
  cairo_save(context);
  // With this scaling the oval width and height act as corner radii. A 100 by 40 rectangle with
  // ovals of 10 by 10 becomes w = 10, h = 4.
  cairo_translate(context, rect.minX(), rect.minY());
  cairo_scale(context, ovalWidth, ovalHeight);
  const double w = rect.width() / ovalWidth, h = rect.height() / ovalHeight;
  constexpr double pi = std::numbers::pi;
  cairo_new_sub_path(context);
  cairo_move_to(context, w, h / 2);
  // Each arc is joined to the previous point by a straight line, which forms the sides, starting
  // from the middle of the right one.
  cairo_arc(context, w - 1, h - 1, 1, 0, pi / 2);
  cairo_arc(context, 1, h - 1, 1, pi / 2, pi);
  cairo_arc(context, 1, 1, 1, pi, 3 * pi / 2);
  cairo_arc(context, w - 1, 1, 1, 3 * pi / 2, 2 * pi);
  cairo_close_path(context);
  cairo_restore(context);
}
