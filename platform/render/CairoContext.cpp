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

void CairoContext::fillPath(const ui::BezierPath& path, bool evenOdd) {
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  canvas_.setColor(state_.fill, state_.alpha);
  cairo_fill(cr);
}

void CairoContext::strokePath(const ui::BezierPath& path) {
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
