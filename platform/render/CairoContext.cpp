/*
 * Turns drawing calls into cairo operations on a Canvas, and keeps beside cairo the settings it
 * has no place for. Colours, alpha, shadow and picture mask live in state_, while the matrix,
 * clip, line width and dash live on the cairo context. save and restore move both halves together,
 * so saved_ must stay level with cairo's own stack. A drawing starts with reset and ends with
 * unwind. Settings are read when something is drawn, so a change affects later drawing only.
 */
#include "platform/render/CairoContext.hpp"

#include <algorithm>
#include <cmath>

namespace render {

// Forgets the saved states without calling cairo_restore, so unwind must already have closed the
// saves of an earlier drawing. The matrix and clip are left as they are.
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

// Both stacks grow together: cairo keeps its matrix, clip and line settings, and saved_ keeps what
// cairo does not know. A save on one side alone would make a later restore mix two states.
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

// A scale of 0 makes a matrix without an inverse, which Canvas::transform drops, leaving the
// current matrix in force.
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

// The inverse of the size of one device pixel: with 2 pixels to the point the hairline is 0.5 and
// the result is 2.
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

// The cap is kept in state_ because Canvas::setLineStyle sets cap and join at once, so changing
// one needs the current value of the other.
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

// The finite test comes first because std::clamp would pass a NaN through, and it would then spoil
// every colour multiplied by it.
void CairoContext::setAlpha(double alpha) {
  if (std::isfinite(alpha)) state_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void CairoContext::setShadow(ui::Size offset, double blur, const ui::Color& color) {
  // Written as !(a > 0) so that a NaN alpha also counts as no shadow. A fully transparent colour
  // is thus the way to turn the shadow off.
  if (!(color.a > 0) || !std::isfinite(offset.width) || !std::isfinite(offset.height) || !std::isfinite(blur)) {
    state_.shadow.reset();
    return;
  }
  state_.shadow = ShadowStyle{color, offset, std::max(0.0, blur)};
}

// Measures the shape on the real context, then hands paintShadow the box in device pixels and a
// callback that draws the shape on another context. Needs state_.shadow to be set, which both
// callers check.
void CairoContext::castShadow(const ui::BezierPath& path, bool stroke, bool evenOdd) {
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  double x0, y0, x1, y1;
  if (stroke)
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  else
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The path served only for measuring. Left in place, it would join the next shape drawn.
  cairo_new_path(cr);
  // The extents in device pixels: the four corners through the current matrix.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // All four corners are needed because a rotation can make any of them the outermost. A box from
  // (0, 0) to (10, 20) turned by 90 degrees spans x from -20 to 0 and y from 0 to 10.
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
  }
  // Read from the real context, because the callback strokes on a different one that needs the
  // same width.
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

// Without a mask, draw runs directly. With one, it draws into a temporary group, which is then
// painted through the mask, so draw must use the same cairo context.
template <typename Draw>
void CairoContext::throughMask(Draw&& draw) {
  if (!state_.mask) {
    draw();
    return;
  }
  cairo_t* cr = canvas_.cr();
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_save(cr);
  // The mask's matrix was built for device space, so it has to be used under the identity. The
  // group became the source before this and keeps its own placement.
  cairo_identity_matrix(cr);
  cairo_mask(cr, state_.mask.get());
  cairo_restore(cr);
}

void CairoContext::fillPath(const ui::BezierPath& path, bool evenOdd) {
  if (state_.shadow) castShadow(path, false, evenOdd);
  throughMask([&] {
    cairo_t* cr = canvas_.cr();
    // Drops any current point left behind, for example by text, before the path is added.
    cairo_new_path(cr);
    canvas_.path(path);
    // The fill rule stays on the cairo context between calls, so it is set each time rather than
    // inherited from the last fill or clip.
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    canvas_.setColor(state_.fill, state_.alpha);
    cairo_fill(cr);
  });
}

// Width, dash, cap and join are already on the cairo context from their setters, so only the
// colour is set here.
void CairoContext::strokePath(const ui::BezierPath& path) {
  if (state_.shadow) castShadow(path, true, false);
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  canvas_.setColor(state_.stroke, state_.alpha);
  cairo_stroke(cr);
}

// Cairo can only narrow a clip: the new area is what lies in both the old clip and this path. Only
// a restore to an earlier save widens it again.
void CairoContext::clip(const ui::BezierPath& path, bool evenOdd) {
  cairo_t* cr = canvas_.cr();
  cairo_new_path(cr);
  canvas_.path(path);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
}

// Takes over the pattern and destroys it. Null means a gradient without colours, and nothing is
// painted. The paint covers the whole current clip, so callers clip first to shape a gradient;
// with extend off, cairo leaves the area beyond its ends untouched.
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
  throughMask([&] { canvas_.drawImage(image, rect, std::clamp(alpha, 0.0, 1.0) * state_.alpha); });
}

namespace {

cairo_operator_t operatorOf(ui::BlendMode mode) {
  switch (mode) {
    case ui::BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case ui::BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case ui::BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case ui::BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case ui::BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case ui::BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case ui::BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case ui::BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case ui::BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case ui::BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case ui::BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case ui::BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case ui::BlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case ui::BlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case ui::BlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case ui::BlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case ui::BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case ui::BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case ui::BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case ui::BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case ui::BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case ui::BlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case ui::BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case ui::BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case ui::BlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case ui::BlendMode::Xor: return CAIRO_OPERATOR_XOR;
    case ui::BlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
  }
  // Reached only by a value outside the enumerators, which then draws normally.
  return CAIRO_OPERATOR_OVER;
}

}  // namespace

void CairoContext::drawImage(const ui::ImageRef& image, const ui::Rect& rect, ui::BlendMode mode, double alpha) {
  if (!image) return;
  cairo_t* cr = canvas_.cr();
  // The operator stays on the context until changed, so the earlier one is put back for the
  // drawing that follows.
  const cairo_operator_t before = cairo_get_operator(cr);
  cairo_set_operator(cr, operatorOf(mode));
  drawImage(image, rect, alpha);
  cairo_set_operator(cr, before);
}

void CairoContext::clipToImageMask(const ui::ImageRef& image, const ui::Rect& rect) {
  cairo_surface_t* surface = canvas_.imageSurface(image);
  if (!surface || rect.isEmpty() || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return;
  cairo_t* cr = canvas_.cr();
  // The mask is fixed in device space now, so that later transforms do not move it.
  cairo_matrix_t toDevice;
  cairo_get_matrix(cr, &toDevice);
  cairo_matrix_t place;
  cairo_matrix_init_translate(&place, rect.x(), rect.y());
  // Maps image pixels onto rect, scaling first and then moving. A picture 200 pixels wide in a
  // rect at x = 10 of width 50 is scaled by 0.25, so its right edge lands at 60.
  cairo_matrix_scale(&place, rect.width() / image->pixelWidth(), rect.height() / image->pixelHeight());
  cairo_matrix_t imageToDevice;
  cairo_matrix_multiply(&imageToDevice, &place, &toDevice);
  // A cairo pattern's matrix leads from the drawing space to the picture, the opposite of the
  // placement just built, hence the inverse. Without one, the mask is left unchanged.
  if (cairo_matrix_invert(&imageToDevice) != CAIRO_STATUS_SUCCESS) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_matrix(pattern, &imageToDevice);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  // Outside the picture nothing shows.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
  // A mask set inside an earlier one shows only where both let through: the new one is drawn
  // through the old.
  if (state_.mask) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    // As large as the target, so that one pixel here is one device pixel and both masks line up
    // without a transform. Their alphas multiply: 0.5 through 0.5 leaves 0.25.
    cairo_surface_t* both = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(w, 1), std::max(h, 1));
    cairo_t* combine = cairo_create(both);
    cairo_set_source(combine, pattern);
    cairo_mask(combine, state_.mask.get());
    cairo_destroy(combine);
    cairo_pattern_destroy(pattern);
    pattern = cairo_pattern_create_for_surface(both);
    // The pattern holds its own reference to the surface, so this one can go.
    cairo_surface_destroy(both);
  }
  // Replaces the mask of the current state only. Saved states keep theirs alive through the shared
  // pointer, and restore brings it back.
  state_.mask = std::shared_ptr<cairo_pattern_t>(pattern, cairo_pattern_destroy);
  // Everything outside the picture's rectangle is out too.
  cairo_new_path(cr);
  cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
  cairo_clip(cr);
}

ui::Size CairoContext::drawText(const std::string& text, const ui::Rect& rect, const ui::Font& font,
                                const ui::Color& color, ui::TextAlignment alignment, int lines,
                                ui::LineBreakMode mode) {
  if (text.empty()) return {};
  PangoLayout* layout = canvas_.layout(text, {font, alignment, lines, mode}, std::max(0.0, rect.width()));
  // Only the width of rect limits the layout. The text starts at the top left corner, and its
  // height may pass the bottom of rect.
  canvas_.showLayout(layout, rect.origin, color.withAlpha(color.a * state_.alpha));
  return canvas_.layoutSize(layout);
}

ui::Size CairoContext::drawText(const ui::AttributedString& text, const ui::Rect& rect,
                                ui::TextAlignment alignment, int lines, ui::LineBreakMode mode) {
  if (text.empty()) return {};
  PangoLayout* layout =
      canvas_.layout(text, {text.font(), alignment, lines, mode}, std::max(0.0, rect.width()));
  // The group fades the finished text as a whole, whatever colours its parts have. The test below
  // must match this one, so that each push gets its pop.
  if (state_.alpha < 1) cairo_push_group(canvas_.cr());
  canvas_.showLayout(layout, rect.origin, text.color());
  if (state_.alpha < 1) {
    cairo_pop_group_to_source(canvas_.cr());
    cairo_paint_with_alpha(canvas_.cr(), state_.alpha);
  }
  return canvas_.layoutSize(layout);
}

}  // namespace render
