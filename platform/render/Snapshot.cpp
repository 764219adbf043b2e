/*
 * Draws a view or the whole screen into a fresh bitmap. Each snapshot sizes the bitmap, returns
 * early if it is null, and draws in points through a cairo context scaled to pixels; the forms
 * without a renderer make one for the single call.
 */
#include "platform/render/Snapshot.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"

namespace render {
namespace {

Bitmap canvasFor(ui::Size size, double scale) {
  if (!(scale > 0)) return {};
  // Parts of a pixel round up, but the tiny subtraction keeps floating-point noise from adding
  // one: 640.0000000001 gives 640, 320.5 gives 321.
  return Bitmap(static_cast<int>(std::ceil(size.width * scale - 1e-9)),
                static_cast<int>(std::ceil(size.height * scale - 1e-9)));
}

}  // namespace

std::vector<std::shared_ptr<ui::Window>> screenWindows() {
  auto windows = ui::Application::shared().windows();
  // Null entries must go before the sort, which reads through the pointers.
  std::erase_if(windows, [](const auto& w) { return !w || w->isHidden(); });
  std::stable_sort(windows.begin(), windows.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel < b->windowLevel; });
  return windows;
}

Bitmap snapshotView(Renderer& renderer, ui::View& view, double scale) {
  Bitmap bitmap = canvasFor(view.bounds().size, scale);
  if (bitmap.isNull()) return bitmap;
  cairo_t* cr = cairo_create(bitmap.surface());
  cairo_scale(cr, scale, scale);
  renderer.drawView(cr, view);
  cairo_destroy(cr);
  // Finishes pending drawing before the pixels are read.
  cairo_surface_flush(bitmap.surface());
  return bitmap;
}

Bitmap snapshotView(ui::View& view, double scale) {
  Renderer renderer;
  return snapshotView(renderer, view, scale);
}

Bitmap snapshotScreen(Renderer& renderer, double scale) {
  Bitmap bitmap = canvasFor(ui::Screen::bounds().size, scale);
  if (bitmap.isNull()) return bitmap;
  cairo_t* cr = cairo_create(bitmap.surface());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  renderer.drawWindows(cr, screenWindows());
  cairo_destroy(cr);
  cairo_surface_flush(bitmap.surface());
  return bitmap;
}

Bitmap snapshotScreen(double scale) {
  Renderer renderer;
  return snapshotScreen(renderer, scale);
}

}  // namespace render
