/*
 * Compares a drawn bitmap with a stored PNG pixel by pixel and passes while the share of pixels
 * beyond the tolerance stays within the limit. With ZEVO_UPDATE_SNAPSHOTS set to exactly 1 it
 * writes the drawing as the new reference and succeeds without comparing. A mismatch in size or
 * content leaves the drawn picture in the build tree's render-snapshots folder, and a content
 * mismatch adds a difference map.
 */
#include "tests/platform/render/ReferenceImage.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/AppTest.hpp"

namespace zt {
namespace {

namespace fs = std::filesystem;

int channelDistance(render::Bitmap::Pixel a, render::Bitmap::Pixel b) {
  // Colour weighs by coverage: two fully transparent pixels are equal whatever their colour.
  auto weigh = [](int c, int alpha) { return c * alpha / 255; };
  // The largest of the four channel differences counts, not their sum. Red 200 at alpha 128 weighs
  // 100, so against opaque red 200 colour differs by 100 but alpha by 127, giving 127.
  int d = std::abs(a.a - b.a);
  d = std::max(d, std::abs(weigh(a.r, a.a) - weigh(b.r, b.a)));
  d = std::max(d, std::abs(weigh(a.g, a.a) - weigh(b.g, b.a)));
  d = std::max(d, std::abs(weigh(a.b, a.a) - weigh(b.b, b.a)));
  return d;
}

}  // namespace

::testing::AssertionResult matchesReference(const render::Bitmap& drawn, const std::string& name,
                                            int tolerance, double maxFraction) {
  fs::path reference = fixture("render/" + name + ".png");
  if (drawn.isNull()) return ::testing::AssertionFailure() << name << ": nothing was drawn";
  const char* update = std::getenv("ZEVO_UPDATE_SNAPSHOTS");
  if (update && std::string(update) == "1") {
    auto written = drawn.writePng(reference);
    if (!written)
      return ::testing::AssertionFailure() << "cannot write " << reference << ": " << written.error().message;
    return ::testing::AssertionSuccess() << "reference " << reference << " written";
  }
  auto expected = render::Bitmap::readPng(reference);
  if (!expected)
    return ::testing::AssertionFailure() << "no reference " << reference << " (" << expected.error().message
                                         << "); make it with ZEVO_UPDATE_SNAPSHOTS=1";

  fs::path out = fs::path(ZEVO_BINARY_DIR) / "render-snapshots";
  fs::create_directories(out);
  auto keep = [&] {
    drawn.writePng(out / (name + ".png"));
    return out;
  };
  // Sizes must agree first, as the loop below reads both pictures with the drawn one's bounds.
  if (expected->width() != drawn.width() || expected->height() != drawn.height())
    return ::testing::AssertionFailure()
           << name << ": drawn " << drawn.width() << "x" << drawn.height() << ", reference "
           << expected->width() << "x" << expected->height() << " (drawn picture in " << keep() << ")";

  render::Bitmap map(drawn.width(), drawn.height());
  // Cairo needs a flush before its pixels are touched directly, and mark_dirty afterwards.
  cairo_surface_flush(map.surface());
  auto* mapPixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(map.surface()));
  // The stride is in bytes and may include row padding, so rows are stepped by it, in 32-bit
  // pixels, rather than by width.
  int mapStride = cairo_image_surface_get_stride(map.surface()) / 4;
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      int d = channelDistance(drawn.pixel(x, y), expected->pixel(x, y));
      worst = std::max(worst, d);
      if (d > tolerance) {
        ++differing;
        mapPixels[y * mapStride + x] = 0xFFFF0000u;
      }
    }
  cairo_surface_mark_dirty(map.surface());
  double fraction = static_cast<double>(differing) / (static_cast<double>(drawn.width()) * drawn.height());
  // The limit is inclusive: 50 differing pixels of 100x100 give 0.005, which passes at 0.005.
  if (fraction <= maxFraction) return ::testing::AssertionSuccess();
  map.writePng(out / (name + ".diff.png"));
  return ::testing::AssertionFailure()
         << name << ": " << differing << " pixels (" << fraction * 100 << " %) differ by more than "
         << tolerance << " (worst " << worst << "); drawn picture and difference map in " << keep();
}

}  // namespace zt
