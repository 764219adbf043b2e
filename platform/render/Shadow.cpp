/*
 * Decides whether a layer casts a drawable shadow and paints it through cairo. shadowOf turns the
 * layer's raw numbers into a ShadowStyle or nothing; paintShadow draws the shape into an 8-bit
 * coverage surface, blurs that and uses it as a mask for the shadow's colour. The work is done in
 * device pixels and cut to what the clip can show.
 */
#include "platform/render/Shadow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace render {
namespace {

// The blur runs on a copy scaled down so that its spread stays near this many pixels; the
// copy is stretched back smoothly, which a blurred picture allows.
constexpr double kBlurPixels = 3;
// Beyond these the numbers are taken as a mistake and no shadow is drawn.
constexpr double kMaxRadius = 1000;
// An offset past this drops the shadow, while a finite radius past kMaxRadius is only cut down to
// it.
constexpr double kMaxOffset = 100000;
// The largest side of the scaled copy.
constexpr int kMaxSide = 4096;

// Three boxes in a row blur about as a Gaussian of deviation `sigma` does: their half widths.
std::vector<int> boxRadii(double sigma) {
  constexpr int passes = 3;
  // A box of width n has variance (n * n - 1) / 12, so three equal boxes would need the width
  // ideal, which is seldom odd and whole. Odd widths around it are mixed instead: sigma 3 gives
  // ideal 6.08, lower 5, upper 7 and m 1.5, rounded to 2, hence half widths 2, 2 and 3.
  const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                   (-4.0 * lower - 4);
  const int lowerCount = static_cast<int>(std::lround(m));
  std::vector<int> radii;
  for (int i = 0; i < passes; ++i) radii.push_back(((i < lowerCount ? lower : upper) - 1) / 2);
  return radii;
}

// One pass of a box of half width r along `count` lines of `length` samples, `step` apart
// within a line and `lineStep` apart between lines; outside the picture counts as empty.
void boxPass(std::uint8_t* data, int count, int length, std::ptrdiff_t step, std::ptrdiff_t lineStep, int r,
             std::vector<std::uint8_t>& line) {
  if (r <= 0) return;
  const int width = 2 * r + 1;
  line.resize(static_cast<std::size_t>(length));
  for (int l = 0; l < count; ++l) {
    std::uint8_t* p = data + l * lineStep;
    // The pass writes over its input, so the sums are taken from a copy.
    for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = p[i * step];
    // The sum starts with the first r samples; each step adds the sample entering the box and
    // drops the one leaving it, so the cost does not depend on r. Dividing by the full width near
    // the ends too makes the edges fade.
    int sum = 0;
    for (int i = 0; i < std::min(r, length); ++i) sum += line[static_cast<std::size_t>(i)];
    for (int i = 0; i < length; ++i) {
      if (i + r < length) sum += line[static_cast<std::size_t>(i + r)];
      if (i - r - 1 >= 0) sum -= line[static_cast<std::size_t>(i - r - 1)];
      p[i * step] = static_cast<std::uint8_t>((sum + width / 2) / width);
    }
  }
}

void blur(cairo_surface_t* surface, double sigma) {
  if (sigma < 0.25) return;
  // Cairo must finish its own drawing before the bytes are touched directly, and be told
  // afterwards that they changed.
  cairo_surface_flush(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> line;
  for (int r : boxRadii(sigma)) {
    boxPass(data, h, w, 1, stride, r, line);
    boxPass(data, w, h, stride, 1, r, line);
  }
  cairo_surface_mark_dirty(surface);
}

ui::Rect outset(const ui::Rect& r, double by) {
  return {r.x() - by, r.y() - by, r.width() + 2 * by, r.height() + 2 * by};
}

ui::Rect intersection(const ui::Rect& a, const ui::Rect& b) {
  const double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (!(x1 > x0) || !(y1 > y0)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool finite(const ui::Rect& r) {
  return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
         std::isfinite(r.height());
}

}  // namespace

std::optional<ShadowStyle> shadowOf(const ui::Layer& layer) {
  // Written as !(x > 0) so that NaN, which fails the comparison, also ends in no shadow.
  if (layer.masksToBounds || !(layer.shadowOpacity > 0)) return std::nullopt;
  const double alpha = std::min(layer.shadowOpacity, 1.0) * layer.shadowColor.a;
  if (!(alpha >= 1.0 / 255)) return std::nullopt;
  const ui::Size offset = layer.shadowOffset;
  const double radius = layer.shadowRadius;
  if (!(std::abs(offset.width) <= kMaxOffset) || !(std::abs(offset.height) <= kMaxOffset))
    return std::nullopt;
  if (!(radius >= 0) || !std::isfinite(radius)) return std::nullopt;
  return ShadowStyle{layer.shadowColor.withAlpha(alpha), offset, std::min(radius, kMaxRadius)};
}

ui::Rect deviceClipExtents(cairo_t* cr) {
  cairo_save(cr);
  // Cairo reports clip extents in user space, which the identity matrix makes the same as device
  // space.
  cairo_identity_matrix(cr);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  cairo_restore(cr);
  return {x0, y0, x1 - x0, y1 - y0};
}

void paintShadow(cairo_t* cr, const ShadowStyle& style, double alpha, const ui::Rect& deviceExtents,
                 const std::function<void(cairo_t*)>& fillShape) {
  if (!(alpha > 0) || !finite(deviceExtents) || deviceExtents.isEmpty()) return;
  cairo_matrix_t toDevice;
  cairo_get_matrix(cr, &toDevice);
  double dx = style.offset.width, dy = style.offset.height;
  cairo_user_to_device_distance(cr, &dx, &dy);
  // The root of the determinant is the mean scale: 2 by 8 gives 4, so the blur stays round under
  // an uneven scale.
  const double scale = std::sqrt(std::abs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx));
  const double sigma = style.radius * scale;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(sigma)) return;
  const double margin = std::ceil(3 * sigma);

  // What of the shadow can show, and the part of the shape it is blurred from.
  const ui::Rect shows = intersection(outset(deviceExtents, margin).offsetBy(dx, dy), deviceClipExtents(cr));
  if (shows.isEmpty()) return;
  // Moved back by the offset, the visible part needs the shape up to one margin around it; what
  // lies further off cannot reach it.
  const ui::Rect source =
      intersection(outset(shows.offsetBy(-dx, -dy), margin), outset(deviceExtents, margin));
  if (source.isEmpty()) return;
  // A sigma of 12 shrinks to a quarter, so a source 400 pixels wide takes 101 in the copy, one of
  // them spare.
  const double shrink = sigma > kBlurPixels ? kBlurPixels / sigma : 1;
  const ui::Rect from{std::floor(source.x()), std::floor(source.y()), 0, 0};
  const int w = static_cast<int>(std::ceil((source.maxX() - from.x()) * shrink)) + 1;
  const int h = static_cast<int>(std::ceil((source.maxY() - from.y()) * shrink)) + 1;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;

  cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* sc = cairo_create(shape);
  // These apply last to first: the shape goes to device pixels, then to the source's corner, then
  // to the shrunken copy.
  cairo_scale(sc, shrink, shrink);
  cairo_translate(sc, -from.x(), -from.y());
  cairo_transform(sc, &toDevice);
  fillShape(sc);
  cairo_destroy(sc);
  blur(shape, sigma * shrink);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, shows.x(), shows.y(), shows.width(), shows.height());
  cairo_clip(cr);
  const ui::Color& c = style.color;
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * std::min(alpha, 1.0));
  cairo_pattern_t* mask = cairo_pattern_create_for_surface(shape);
  cairo_matrix_t toShape;
  // A pattern matrix leads from the target back to the picture: with shrink 0.25, from.x 100 and
  // dx 4, device x 104 lands on 0.
  cairo_matrix_init(&toShape, shrink, 0, 0, shrink, -shrink * (from.x() + dx), -shrink * (from.y() + dy));
  cairo_pattern_set_matrix(mask, &toShape);
  cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_restore(cr);
  cairo_surface_destroy(shape);
}

}  // namespace render
