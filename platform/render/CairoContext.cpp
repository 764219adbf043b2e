#include "platform/render/CairoContext.hpp"

#include <algorithm>
#include <cmath>

namespace render {

void CairoContext::reset() {
  state_ = {};
  saved_.clear();
  cairo_t* cr = canvas_.cr();
  cairo_set_line_width(cr, 1);
  cairo_set_dash(cr, nullptr, 0, 0);
  canvas_.setLineStyle(state_.cap, state_.join);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
}

void CairoContext::unwind() {
  while (!saved_.empty()) restore();
}

void CairoContext::save() {
  cairo_save(canvas_.cr());
  saved_.push_back(state_);
}

void CairoContext::restore() {
  // A restore without its save would undo the renderer's own state.
  if (saved_.empty()) return;
  cairo_restore(canvas_.cr());
  state_ = saved_.back();
  saved_.pop_back();
}

void CairoContext::translate(double dx, double dy) {
  canvas_.translate(dx, dy);
}

void CairoContext::scale(double sx, double sy) {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  canvas_.transform(m);
}

void CairoContext::rotate(double radians) {
  if (!std::isfinite(radians)) return;
  cairo_matrix_t m;
  cairo_matrix_init_rotate(&m, radians);
  canvas_.transform(m);
}

double CairoContext::pixelScale() const {
  double hair = canvas_.hairline();
  return hair > 0 ? 1 / hair : 1;
}

void CairoContext::setLineWidth(double width) {
  if (std::isfinite(width)) cairo_set_line_width(canvas_.cr(), std::max(0.0, width));
}

void CairoContext::setLineDash(const std::vector<double>& lengths, double phase) {
  canvas_.setDash(lengths, phase);
}

void CairoContext::setLineCap(ui::LineCap cap) {
  state_.cap = cap;
  canvas_.setLineStyle(state_.cap, state_.join);
}

void CairoContext::setLineJoin(ui::LineJoin join) {
  state_.join = join;
  canvas_.setLineStyle(state_.cap, state_.join);
}

void CairoContext::setAntialias(bool on) {
  cairo_set_antialias(canvas_.cr(), on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoContext::setAlpha(double alpha) {
  if (std::isfinite(alpha)) state_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void CairoContext::setShadow(ui::Size offset, double blur, const ui::Color& color) {
  if (!(color.a > 0) || !std::isfinite(offset.width) || !std::isfinite(offset.height) || !std::isfinite(blur)) {
    state_.shadow.reset();
    return;
  }
  state_.shadow = ShadowStyle{color, offset, std::max(0.0, blur)};
}

void CairoContext::castShadow(const ui::BezierPath& path, bool stroke, bool evenOdd) {
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  double x0, y0, x1, y1;
  if (stroke)
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  else
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  // The extents in device pixels: the four corners through the current matrix.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
  }
  const double lineWidth = cairo_get_line_width(cr);
  paintShadow(cr, *state_.shadow, state_.alpha, {minX, minY, maxX - minX, maxY - minY}, [&](cairo_t* target) {
    Canvas shape(canvas_.images());
    shape.setTarget(target);
    shape.path(path);
    if (stroke) {
      cairo_set_line_width(target, lineWidth);
      cairo_stroke(target);
    } else {
      cairo_set_fill_rule(target, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      cairo_fill(target);
    }
  });
}

void CairoContext::fillPath(const ui::BezierPath& path, bool evenOdd) {
  if (state_.shadow) castShadow(path, false, evenOdd);
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  canvas_.setColor(state_.fill, state_.alpha);
  cairo_fill(cr);
}

void CairoContext::strokePath(const ui::BezierPath& path) {
  if (state_.shadow) castShadow(path, true, false);
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  canvas_.setColor(state_.stroke, state_.alpha);
  cairo_stroke(cr);
}

void CairoContext::clip(const ui::BezierPath& path, bool evenOdd) {
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
}

void CairoContext::paintGradient(cairo_pattern_t* pattern, bool extend) {
  if (!pattern) return;
  cairo_t* cr = canvas_.cr();
  cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
}

void CairoContext::drawLinearGradient(const ui::Gradient& g, ui::Point start, ui::Point end, bool extend) {
  paintGradient(canvas_.linearGradient(g.colors, g.locations, start, end, state_.alpha), extend);
}

void CairoContext::drawRadialGradient(const ui::Gradient& g, ui::Point c0, double r0, ui::Point c1, double r1,
                                      bool extend) {
  paintGradient(canvas_.radialGradient(g.colors, g.locations, c0, r0, c1, r1, state_.alpha), extend);
}

void CairoContext::drawImage(const ui::ImageRef& image, const ui::Rect& rect, double alpha) {
  if (!image) return;
  canvas_.drawImage(image, rect, std::clamp(alpha, 0.0, 1.0) * state_.alpha);
}

ui::Size CairoContext::drawText(const std::string& text, const ui::Rect& rect, const ui::Font& font,
                                const ui::Color& color, ui::TextAlignment alignment, int lines,
                                ui::LineBreakMode mode) {
  if (text.empty()) return {};
  PangoLayout* layout = canvas_.layout(text, {font, alignment, lines, mode}, std::max(0.0, rect.width()));
  canvas_.showLayout(layout, rect.origin, color.withAlpha(color.a * state_.alpha));
  return canvas_.layoutSize(layout);
}

ui::Size CairoContext::drawText(const ui::AttributedString& text, const ui::Rect& rect,
                                ui::TextAlignment alignment, int lines, ui::LineBreakMode mode) {
  if (text.empty()) return {};
  PangoLayout* layout =
      canvas_.layout(text, {text.font(), alignment, lines, mode}, std::max(0.0, rect.width()));
  if (state_.alpha < 1) cairo_push_group(canvas_.cr());
  canvas_.showLayout(layout, rect.origin, text.color());
  if (state_.alpha < 1) {
    cairo_pop_group_to_source(canvas_.cr());
    cairo_paint_with_alpha(canvas_.cr(), state_.alpha);
  }
  return canvas_.layoutSize(layout);
}

}  // namespace render
