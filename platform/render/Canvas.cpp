/*
 * Draws shapes, pictures and text through cairo, in the coordinates of whatever matrix is current.
 * A target context must be set before any drawing. Shapes are first added to cairo's current path
 * and then filled or stroked, which also empties it. Pictures come as surfaces from the image
 * cache and end in drawSlice, once or nine times. Text is laid out in a single Pango layout that
 * is reused for each string, so it has to be measured and shown before the next one is prepared.
 */
#include "platform/render/Canvas.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ImagePlacement.hpp"

namespace render {

Canvas::Canvas(ImageCache& images) : images_(images) {
  // The default font map belongs to Pango and is not released. The context and layout made here
  // are owned, and the destructor drops them.
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  ui::prepareTextContext(context_);
  layout_ = pango_layout_new(context_);
}

Canvas::~Canvas() {
  g_object_unref(layout_);
  g_object_unref(context_);
}

// The length of one device pixel in current units: at 2 pixels to the point, (1, 0) becomes (0.5,
// 0), so 0.5. Taking the length of the vector keeps the result right under rotation, when the step
// falls on y.
double Canvas::hairline() const {
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr_, &dx, &dy);
  return std::hypot(dx, dy);
}

void Canvas::setColor(const ui::Color& c, double alpha) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alpha);
}

void Canvas::pathRect(const ui::Rect& r, double radius) {
  // Limits the radius so that opposite corners cannot overlap: a 100 by 20 rectangle with radius
  // 30 gets 10 and becomes a pill.
  radius = std::min({radius, r.width() / 2, r.height() / 2});
  if (radius <= 0) {
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    return;
  }
  double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  // Without a new sub-path, cairo would draw a line from any leftover current point to the first
  // arc.
  cairo_new_sub_path(cr_);
  // The arcs go round from the top right corner, and cairo joins each to the next with a straight
  // line, which makes the sides.
  cairo_arc(cr_, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr_, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr_, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr_, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::fill(const ui::Rect& rect, const ui::Color& color, double radius) {
  if (rect.isEmpty() || color.a <= 0) return;
  pathRect(rect, radius);
  if (color.pattern) {
    fillWithPattern(color);
    return;
  }
  setColor(color);
  cairo_fill(cr_);
}

// Expects the shape as the current path, and uses it up in every branch so that it cannot leak
// into the next drawing.
void Canvas::fillWithPattern(const ui::Color& color) {
  const ui::ImageRef picture = color.patternPicture();
  cairo_surface_t* surface = picture ? images_.surface(picture) : nullptr;
  if (!surface || picture->scale() <= 0) {
    cairo_new_path(cr_);
    return;
  }
  // Tiles in points, from the origin of the view being painted.
  cairo_pattern_t* tiles = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_extend(tiles, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // The pattern matrix leads from points to picture pixels, so it scales up by the picture's
  // scale: 20 pixels at scale 2 repeat every 10 points.
  cairo_matrix_init_scale(&m, picture->scale(), picture->scale());
  cairo_pattern_set_matrix(tiles, &m);
  cairo_set_source(cr_, tiles);
  // cairo_fill takes no alpha, so the shape becomes a clip and the tiles are painted through it.
  // The save and restore keep that clip from outliving the call.
  if (color.a < 1) {
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, color.a);
    cairo_restore(cr_);
  } else {
    cairo_fill(cr_);
  }
  cairo_pattern_destroy(tiles);
}

void Canvas::strokeInside(const ui::Rect& rect, const ui::Color& color, double width, double radius) {
  if (rect.isEmpty() || width <= 0 || color.a <= 0) return;
  // At half the shorter side the stroke already covers the whole rectangle. A wider one would turn
  // the inset rectangle inside out.
  width = std::min({width, rect.width() / 2, rect.height() / 2});
  // Cairo centres a stroke on its path, so the path moves in by half the width. With width 4 on an
  // edge at 0 the path runs at 2 and the ink covers 0 to 4; a radius of 10 becomes 8, which leaves
  // the outer edge at 10.
  pathRect(rect.insetBy(width / 2, width / 2), std::max(0.0, radius - width / 2));
  setColor(color);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::line(ui::Point from, ui::Point to, const ui::Color& color, double width) {
  cairo_move_to(cr_, from.x, from.y);
  cairo_line_to(cr_, to.x, to.y);
  setColor(color);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::fillCircle(ui::Point center, double radius, const ui::Color& color) {
  if (radius <= 0) return;
  // Keeps the circle from being joined by a line to an earlier current point.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, center.x, center.y, radius, 0, 2 * M_PI);
  setColor(color);
  cairo_fill(cr_);
}

namespace {

// The offsets are tested separately because the determinant does not include them.
bool invertible(const cairo_matrix_t& m) {
  double det = m.xx * m.yy - m.yx * m.xy;
  return std::isfinite(det) && det != 0 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

}  // namespace

// Returns false and leaves the matrix alone when the change cannot be undone. Cairo would
// otherwise enter an error state that it never leaves, and all later drawing on the context would
// be lost.
bool Canvas::transform(const cairo_matrix_t& m) {
  cairo_matrix_t now, next;
  cairo_get_matrix(cr_, &now);
  cairo_matrix_multiply(&next, &m, &now);
  // The product is tested too, since two usable matrices can combine into an unusable one: scaling
  // by 1e-100 twice gives a determinant of 1e-400, which is 0 in a double.
  if (!invertible(m) || !invertible(next)) return false;
  cairo_transform(cr_, &m);
  return true;
}

bool Canvas::translate(double dx, double dy) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, dx, dy);
  return transform(m);
}

// Only appends to the current path. The caller starts a new one beforehand and fills, strokes or
// clips afterwards.
void Canvas::path(const ui::BezierPath& path) {
  using Op = ui::BezierPath::Op;
  for (const auto& e : path.elements()) {
    const ui::Point* p = e.points;
    switch (e.op) {
      case Op::Move:
        cairo_move_to(cr_, p[0].x, p[0].y);
        break;
      case Op::Line:
        cairo_line_to(cr_, p[0].x, p[0].y);
        break;
      case Op::Curve:
        cairo_curve_to(cr_, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        break;
      case Op::Close:
        cairo_close_path(cr_);
        break;
    }
  }
}

void Canvas::setDash(const std::vector<double>& lengths, double phase) {
  double total = 0;
  for (double l : lengths) {
    // Written as !(l >= 0) to catch NaN as well as negative lengths. Cairo puts the context into
    // an error state for a bad dash, so a solid line is used instead.
    if (!(l >= 0) || !std::isfinite(l)) return cairo_set_dash(cr_, nullptr, 0, 0);
    total += l;
  }
  // Covers the empty list, which means solid, and a list of zeros, which cairo refuses.
  if (total <= 0 || !std::isfinite(phase)) return cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void Canvas::setLineStyle(ui::LineCap cap, ui::LineJoin join) {
  cairo_set_line_cap(cr_, cap == ui::LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : cap == ui::LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                       : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, join == ui::LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                           : join == ui::LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                         : CAIRO_LINE_JOIN_MITER);
}

namespace {

cairo_pattern_t* withStops(cairo_pattern_t* pattern, const std::vector<ui::Color>& colors,
                           const std::vector<double>& locations, double alpha) {
  // Locations count only when there is one for each colour. Otherwise the colours are spread
  // evenly, three of them at 0, 0.5 and 1. A single colour sits at 0, which avoids dividing 0 by
  // 0.
  bool given = locations.size() == colors.size();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    double at = given ? locations[i] : colors.size() == 1 ? 0 : static_cast<double>(i) / (colors.size() - 1);
    if (!std::isfinite(at)) at = 0;
    const ui::Color& c = colors[i];
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(at, 0.0, 1.0), c.r, c.g, c.b, c.a * alpha);
  }
  return pattern;
}

}  // namespace

// The caller owns the returned pattern and must destroy it, as CairoContext::paintGradient does.
// Null means there were no colours. The same holds for radialGradient.
cairo_pattern_t* Canvas::linearGradient(const std::vector<ui::Color>& colors,
                                        const std::vector<double>& locations, ui::Point start, ui::Point end,
                                        double alpha) const {
  if (colors.empty()) return nullptr;
  return withStops(cairo_pattern_create_linear(start.x, start.y, end.x, end.y), colors, locations, alpha);
}

cairo_pattern_t* Canvas::radialGradient(const std::vector<ui::Color>& colors,
                                        const std::vector<double>& locations, ui::Point c0, double r0,
                                        ui::Point c1, double r1, double alpha) const {
  if (colors.empty()) return nullptr;
  return withStops(cairo_pattern_create_radial(c0.x, c0.y, std::max(0.0, r0), c1.x, c1.y, std::max(0.0, r1)),
                   colors, locations, alpha);
}

// ---- pictures

void Canvas::drawSlice(cairo_surface_t* surface, const ui::Rect& src, const ui::Rect& dest, double alpha) {
  // src is in picture pixels and dest in current units. Nine-slice drawing passes empty slices for
  // caps of zero, and returning here also avoids dividing by a zero size below.
  if (src.isEmpty() || dest.isEmpty()) return;
  // A slice of its own, so that stretching does not blend in the pixels beside it.
  bool whole = src.x() == 0 && src.y() == 0 && src.width() == cairo_image_surface_get_width(surface) &&
               src.height() == cairo_image_surface_get_height(surface);
  // Both branches yield a reference of their own, so the destroy at the end is right for either.
  cairo_surface_t* slice =
      whole ? cairo_surface_reference(surface)
            : cairo_surface_create_for_rectangle(surface, src.x(), src.y(), src.width(), src.height());
  cairo_save(cr_);
  cairo_rectangle(cr_, dest.x(), dest.y(), dest.width(), dest.height());
  cairo_clip(cr_);
  cairo_translate(cr_, dest.x(), dest.y());
  cairo_scale(cr_, dest.width() / src.width(), dest.height() / src.height());
  cairo_set_source_surface(cr_, slice, 0, 0);
  // These two act on the current source, so they must follow cairo_set_source_surface. Padding
  // repeats the edge pixels, so a stretched slice does not fade out at its border, and the clip
  // above stops it from spreading past dest.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  if (alpha >= 1)
    cairo_paint(cr_);
  else
    cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
  cairo_surface_destroy(slice);
}

// Returns false only when there is no surface and the placeholder was drawn instead. An empty dest
// counts as drawn.
bool Canvas::drawImage(const ui::ImageRef& image, const ui::Rect& dest, double alpha) {
  if (dest.isEmpty()) return true;
  cairo_surface_t* surface = images_.surface(image);
  if (!surface) {
    placeholder(dest);
    return false;
  }
  double scale = image->scale();
  double pw = image->pixelWidth(), ph = image->pixelHeight();
  ui::EdgeInsets caps = image->capInsets();
  if (caps == ui::EdgeInsets{}) {
    drawSlice(surface, {0, 0, pw, ph}, dest, alpha);
    return true;
  }
  // Nine slices: the corners keep their size, the edges stretch one way, the middle both
  // (caps that do not fit are shrunk in proportion).
  auto fit = [](double a, double b, double room) {
    double total = a + b;
    // Caps of 30 and 30 in a room of 40 are scaled by 40 / 60, so each gets 20 and nothing is left
    // for the middle.
    double s = total > room && total > 0 ? room / total : 1;
    return std::pair{a * s, b * s};
  };
  auto [dl, dr] = fit(caps.left, caps.right, dest.width());
  auto [dt, db] = fit(caps.top, caps.bottom, dest.height());
  // The cuts in the picture are in pixels and those in dest in points: a left cap of 10 at scale 2
  // takes 20 pixels and fills 10 points. Only the dest side uses the shrunken caps, so a squeezed
  // corner still shows its whole picture.
  double sxs[4] = {0, caps.left * scale, pw - caps.right * scale, pw};
  double sys[4] = {0, caps.top * scale, ph - caps.bottom * scale, ph};
  double dxs[4] = {dest.x(), dest.x() + dl, dest.maxX() - dr, dest.maxX()};
  double dys[4] = {dest.y(), dest.y() + dt, dest.maxY() - db, dest.maxY()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      drawSlice(surface, {sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row]},
                {dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]}, alpha);
  return true;
}

bool Canvas::drawImage(const ui::ImageRef& image, const ui::Rect& bounds, ui::ContentMode mode, bool clip) {
  if (!image) return false;
  ui::Rect dest = placeImage(image->size(), bounds, mode);
  if (!clip) return drawImage(image, dest);
  cairo_save(cr_);
  cairo_rectangle(cr_, bounds.x(), bounds.y(), bounds.width(), bounds.height());
  cairo_clip(cr_);
  bool drawn = drawImage(image, dest);
  cairo_restore(cr_);
  return drawn;
}

void Canvas::placeholder(const ui::Rect& rect) {
  if (rect.isEmpty()) return;
  double w = hairline();
  fill(rect, ui::Color::fromWhite(0.9));
  strokeInside(rect, ui::Color::fromWhite(0.7), w);
  // The clip keeps the thickness of the diagonals from sticking out at the corners.
  cairo_save(cr_);
  cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
  cairo_clip(cr_);
  line(rect.origin, {rect.maxX(), rect.maxY()}, ui::Color::fromWhite(0.7), w);
  line({rect.maxX(), rect.y()}, {rect.x(), rect.maxY()}, ui::Color::fromWhite(0.7), w);
  cairo_restore(cr_);
}

// ---- text

PangoLayout* Canvas::layout(std::string_view text, const TextStyle& style, double width) {
  // Returns the shared layout, which the canvas keeps owning. The next call to either overload
  // overwrites its text and style.
  ui::prepareTextLayout(layout_, text, style.font, width, style.lines, style.lineBreak, style.alignment);
  return layout_;
}

PangoLayout* Canvas::layout(const ui::AttributedString& text, const TextStyle& style, double width) {
  ui::prepareAttributedLayout(layout_, text, width, style.lines, style.lineBreak, style.alignment);
  return layout_;
}

ui::Size Canvas::layoutSize(PangoLayout* layout) const {
  return ui::layoutSize(layout);
}

void Canvas::showLayout(PangoLayout* layout, ui::Point origin, const ui::Color& color) {
  if (color.a <= 0) return;
  // Pango puts the top left corner of the layout at the current point and uses the current source
  // colour, so both are set first.
  cairo_move_to(cr_, origin.x, origin.y);
  setColor(color);
  pango_cairo_show_layout(cr_, layout);
}

void Canvas::text(std::string_view text, const TextStyle& style, const ui::Rect& rect,
                  const ui::Color& color) {
  if (text.empty() || rect.width() <= 0) return;
  PangoLayout* l = layout(text, style, rect.width());
  ui::Size size = layoutSize(l);
  // Centres the text vertically: a height of 20 in a rect of 44 starts 12 down. Text taller than
  // the rect gets a negative offset and sticks out equally above and below.
  showLayout(l, {rect.x(), rect.y() + (rect.height() - size.height) / 2}, color);
}

}  // namespace render
