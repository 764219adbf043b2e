/*
 * Gives plain value types for points, sizes, insets, rectangles and affine transforms. A rectangle
 * stores an origin and a signed size; its min and max edges put a negative size in order, and
 * contains and intersects work from those edges. Operations such as inset, offsetBy and concat
 * return new values and leave the original alone.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace ui {

// Coordinates are points; y grows downwards.
struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct EdgeInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  // With origin 10 and width -4 the edges are 6 and 10, while x() stays 10.
  double minX() const { return std::min(origin.x, origin.x + size.width); }
  double minY() const { return std::min(origin.y, origin.y + size.height); }
  double maxX() const { return std::max(origin.x, origin.x + size.width); }
  double maxY() const { return std::max(origin.y, origin.y + size.height); }
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  // Half-open on the far edges, as hit testing expects.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  // Insets larger than the rectangle give a negative size, not zero: width 10 less 8 and 8 is -6,
  // which isEmpty reports as empty.
  Rect inset(const EdgeInsets& e) const {
    return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
            size.height - e.top - e.bottom};
  }
  // Negative amounts grow the rectangle on both sides: -5 makes a width of 20 into 30.
  Rect insetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
  }
  Rect offsetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
  }
  // The comparisons are strict, so rectangles that merely share an edge do not intersect.
  bool intersects(const Rect& o) const {
    return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
  }

  bool operator==(const Rect&) const = default;
};

// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform identity() { return {}; }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // As y grows downwards, a positive angle turns clockwise on screen: a quarter turn takes (1, 0)
  // to (0, 1).
  static Transform rotation(double radians) {
    double s = std::sin(radians), k = std::cos(radians);
    return {k, s, -s, k, 0, 0};
  }

  bool isIdentity() const { return *this == Transform{}; }
  // This transform, then `next`.
  Transform concat(const Transform& next) const {
    // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, the reverse takes it to
    // 26.
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
  }
  Transform inverted() const {
    double det = a * d - b * c;
    // A transform that flattens the plane, such as a scale by 0, has no inverse and comes back
    // unchanged, which also avoids dividing by zero.
    if (det == 0) return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  bool operator==(const Transform&) const = default;
};

}  // namespace ui
