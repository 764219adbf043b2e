#pragma once

#include "platform/ui/View.hpp"

// One edge or one dimension of a view's frame, read or set alone.
class UIViewFrame {
 public:
  static double left(const ui::View& view) { return view.frame().x(); }
  static double top(const ui::View& view) { return view.frame().y(); }
  static double width(const ui::View& view) { return view.frame().width(); }
  static double height(const ui::View& view) { return view.frame().height(); }
  static double right(const ui::View& view) { return view.frame().x() + view.frame().width(); }
  static double bottom(const ui::View& view) { return view.frame().y() + view.frame().height(); }

  // Move the origin, keeping the size.
  static void setLeft(ui::View& view, double left);
  static void setTop(ui::View& view, double top);
  static void setRight(ui::View& view, double right);
  static void setBottom(ui::View& view, double bottom);
  // Change the size, keeping the origin.
  static void setWidth(ui::View& view, double width);
  static void setHeight(ui::View& view, double height);
};
