#pragma once

#include <vector>

#include "platform/ui/Geometry.hpp"

namespace ui {

// How the ends and corners of a stroked path look.
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// A path as data, in points: subpaths of lines and cubic curves. Views draw it through a
// graphics context; shape layers keep one. Angles are in radians, 0 pointing right; with
// y growing downwards a clockwise arc turns from 3 o'clock towards 6 o'clock.
class BezierPath {
 public:
  enum class Op { Move, Line, Curve, Close };
  struct Element {
    Op op;
    Point points[3];  // Move and Line use the first; Curve two controls and the end
  };

  static BezierPath rect(const Rect& rect);
  // Corners of `radius`, cut to half the shorter side.
  static BezierPath roundedRect(const Rect& rect, double radius);
  static BezierPath oval(const Rect& rect);
  static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

  void moveTo(Point p);
  // Without a current point a line starts its own subpath there.
  void lineTo(Point p);
  void curveTo(Point end, Point control1, Point control2);
  void quadCurveTo(Point end, Point control);
  // From the current point, if any, a line to the arc's start; then the arc.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void addRect(const Rect& rect);
  void addRoundedRect(const Rect& rect, double radius);
  void addOval(const Rect& rect);
  void append(const BezierPath& other);
  void close();

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }
  // The smallest rectangle holding every point and control point; zero for an empty path.
  Rect bounds() const;
  // The path moved and turned by `t`.
  BezierPath applying(const Transform& t) const;

 private:
  std::vector<Element> elements_;
  Point start_{}, current_{};
  bool hasCurrent_ = false;
};

}  // namespace ui
