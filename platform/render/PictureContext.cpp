#include "platform/render/PictureContext.hpp"

#include <cmath>

#include "platform/render/Renderer.hpp"

namespace render {
namespace {

int pixels(double points, double scale) {
  double n = std::ceil(points * scale - 1e-9);
  // cairo's own limit on an image side.
  return std::isfinite(n) && n > 0 && n <= 32767 ? static_cast<int>(n) : 0;
}

}  // namespace

PictureContext::PictureContext(ui::Size size, double scale)
    : size_(size),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1),
      bitmap_(pixels(size.width, scale_), pixels(size.height, scale_)),
      canvas_(images_),
      context_(canvas_) {
  // Without a picture the context draws into a surface in an error state, which takes
  // every call and keeps nothing.
  cairo_surface_t* target =
      bitmap_.isNull() ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1) : nullptr;
  cr_ = cairo_create(target ? target : bitmap_.surface());
  if (target) cairo_surface_destroy(target);
  cairo_scale(cr_, scale_, scale_);
  canvas_.setTarget(cr_);
  context_.reset();
}

PictureContext::~PictureContext() {
  cairo_destroy(cr_);
}

void PictureContext::drawView(ui::View& view) {
  if (!isValid()) return;
  if (!renderer_) renderer_ = std::make_unique<Renderer>();
  cairo_save(cr_);
  renderer_->drawView(cr_, view);
  cairo_restore(cr_);
}

ui::ImageRef PictureContext::image() const {
  if (!isValid()) return nullptr;
  cairo_surface_flush(bitmap_.surface());
  return bitmap_.toImage(scale_);
}

}  // namespace render
