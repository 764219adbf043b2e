#pragma once

#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

typedef struct _cairo cairo_t;

class UIViewAddition {
 public:
  // The first direct subview with the tag, in subview order; deeper views are not searched.
  static ui::ViewRef subViewWithTag(const ui::View& view, int tag);
  // Adds a closed rounded rectangle to the context's current path; with an oval width or
  // height of 0 a plain rectangle.
  static void addRoundedRectToPath(cairo_t* context, const ui::Rect& rect, double ovalWidth,
                                   double ovalHeight);
};
