/*
 * Records a path as a list of move, line, cubic curve and close elements. Other shapes are reduced
 * to these: quadratic curves are raised to cubics, arcs are split into cubic pieces, and ovals are
 * a scaled unit circle. The drawing calls share the current point, the start of the subpath and a
 * flag telling whether there is a current point, so their order matters.
 */
#include "platform/ui/BezierPath.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

BezierPath BezierPath::rect(const Rect& r) {
  BezierPath p;
  p.addRect(r);
  return p;
}

BezierPath BezierPath::roundedRect(const Rect& r, double radius) {
  BezierPath p;
  p.addRoundedRect(r, radius);
  return p;
}

BezierPath BezierPath::oval(const Rect& r) {
  BezierPath p;
  p.addOval(r);
  return p;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  BezierPath p;
  p.addArc(center, radius, startAngle, endAngle, clockwise);
  return p;
}

void BezierPath::moveTo(Point p) {
  elements_.push_back({Op::Move, {p}});
  start_ = current_ = p;
  hasCurrent_ = true;
}

void BezierPath::lineTo(Point p) {
  // With no current point the line has nowhere to start, so its end becomes the start of a
  // subpath.
  if (!hasCurrent_) return moveTo(p);
  elements_.push_back({Op::Line, {p}});
  current_ = p;
}

void BezierPath::curveTo(Point end, Point c1, Point c2) {
  if (!hasCurrent_) moveTo(c1);
  elements_.push_back({Op::Curve, {c1, c2, end}});
  current_ = end;
}

void BezierPath::quadCurveTo(Point end, Point c) {
  if (!hasCurrent_) moveTo(c);
  Point p0 = current_;
  // Each cubic control point lies two thirds of the way from an end to the quadratic one, which
  // gives the same curve. From (0,0) to (6,0) with c at (3,3) they are (2,2) and (4,2).
  Point c1{p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y)};
  Point c2{end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y)};
  curveTo(end, c1, c2);
}

void BezierPath::addArc(Point center, double radius, double a0, double a1, bool clockwise) {
  radius = std::max(0.0, radius);
  auto at = [&](double a) { return Point{center.x + radius * std::cos(a), center.y + radius * std::sin(a)}; };
  // The sweep: clockwise runs towards growing angles (y points down), at most one turn.
  double sweep = a1 - a0;
  const double turn = 2 * M_PI;
  if (clockwise) {
    // From 0 to -pi/2 clockwise becomes a sweep of 3 pi/2. Below, a sweep of 5 pi is cut to pi,
    // while whole multiples such as 4 pi stay one full turn instead of vanishing.
    if (sweep < 0) sweep = std::fmod(sweep, turn) + turn;
    if (sweep > turn) sweep = std::fmod(sweep, turn) == 0 ? turn : std::fmod(sweep, turn);
  } else {
    if (sweep > 0) sweep = std::fmod(sweep, turn) - turn;
    if (sweep < -turn) sweep = std::fmod(sweep, turn) == 0 ? -turn : std::fmod(sweep, turn);
  }
  // Angles that are not numbers draw no arc.
  if (!std::isfinite(a0) || !std::isfinite(sweep)) return;
  // An arc continues an open path with a straight line to its first point, which addRoundedRect()
  // uses for its edges.
  if (hasCurrent_)
    lineTo(at(a0));
  else
    moveTo(at(a0));
  // Quarter turns or less, each one cubic curve.
  int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
  double step = sweep / pieces;
  // Distance of the control points along the tangents, about 0.552 times the radius for a quarter
  // turn. It turns negative with a counterclockwise step, which flips the tangents to match.
  double k = 4.0 / 3 * std::tan(step / 4) * radius;
  double a = a0;
  for (int i = 0; i < pieces; ++i) {
    double b = a + step;
    Point p0 = at(a), p3 = at(b);
    Point c1{p0.x - k * std::sin(a), p0.y + k * std::cos(a)};
    Point c2{p3.x + k * std::sin(b), p3.y - k * std::cos(b)};
    curveTo(p3, c1, c2);
    a = b;
  }
}

void BezierPath::addRect(const Rect& r) {
  moveTo({r.minX(), r.minY()});
  lineTo({r.maxX(), r.minY()});
  lineTo({r.maxX(), r.maxY()});
  lineTo({r.minX(), r.maxY()});
  close();
}

void BezierPath::addRoundedRect(const Rect& r, double radius) {
  // The radius is held to half the shorter side, so corners cannot overlap: 30 in a rectangle of
  // 100 by 40 becomes 20.
  radius = std::min({radius, r.width() / 2, r.height() / 2});
  if (radius <= 0) return addRect(r);
  double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  // Makes the first corner start with a move; otherwise a line would join it to whatever was drawn
  // before.
  hasCurrent_ = false;
  addArc({x1 - radius, y0 + radius}, radius, -M_PI / 2, 0, true);
  addArc({x1 - radius, y1 - radius}, radius, 0, M_PI / 2, true);
  addArc({x0 + radius, y1 - radius}, radius, M_PI / 2, M_PI, true);
  addArc({x0 + radius, y0 + radius}, radius, M_PI, 3 * M_PI / 2, true);
  close();
}

void BezierPath::addOval(const Rect& r) {
  if (r.isEmpty()) return;
  BezierPath circle;
  circle.addArc({0, 0}, 1, 0, 2 * M_PI, true);
  circle.close();
  // Scales the unit circle by half the size and moves it to the middle: in a 100 by 40 rectangle
  // at the origin, (1,0) lands on (100,20).
  append(circle.applying(Transform{r.width() / 2, 0, 0, r.height() / 2, r.midX(), r.midY()}));
}

void BezierPath::append(const BezierPath& other) {
  for (const Element& e : other.elements_) {
    switch (e.op) {
      case Op::Move:
        moveTo(e.points[0]);
        break;
      case Op::Line:
        lineTo(e.points[0]);
        break;
      case Op::Curve:
        // Curve points are stored as both controls and then the end, while curveTo() takes the end
        // first.
        curveTo(e.points[2], e.points[0], e.points[1]);
        break;
      case Op::Close:
        close();
        break;
    }
  }
}

void BezierPath::close() {
  if (!hasCurrent_) return;
  elements_.push_back({Op::Close, {}});
  // Drawing after a close goes on from the start of the closed subpath.
  current_ = start_;
}

Rect BezierPath::bounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Element& e : elements_) {
    // Control points count too, so the box can be larger than the drawn curve: controls at height
    // 2 over a flat base give 2, though the curve reaches only 1.5. A path without points gives a
    // zero rectangle.
    int n = e.op == Op::Curve ? 3 : e.op == Op::Close ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      const Point& p = e.points[i];
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

BezierPath BezierPath::applying(const Transform& t) const {
  BezierPath out;
  auto map = [&](Point p) { return t.apply(p); };
  for (const Element& e : elements_) {
    Element m = e;
    for (Point& p : m.points) p = map(p);
    out.elements_.push_back(m);
  }
  // The drawing position is mapped as well, so the result can be extended from where this path
  // ended.
  out.start_ = map(start_);
  out.current_ = map(current_);
  out.hasCurrent_ = hasCurrent_;
  return out;
}

}  // namespace ui
