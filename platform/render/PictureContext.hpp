#pragma once

#include <cairo.h>

#include <memory>

#include "platform/render/Bitmap.hpp"
#include "platform/render/CairoContext.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/ImageCache.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

namespace render {

class Renderer;

// An off-screen picture of `size` points at `scale` pixels per point, transparent to begin
// with, drawn through a graphics context in points and read back as a picture of that scale
// (encode it with ui::encodePNG or ui::encodeJPEG). A size that cannot be made (empty, too
// large) draws nothing and gives no picture. Main thread only.
class PictureContext {
 public:
  PictureContext(ui::Size size, double scale);
  ~PictureContext();
  PictureContext(const PictureContext&) = delete;
  PictureContext& operator=(const PictureContext&) = delete;

  bool isValid() const { return !bitmap_.isNull(); }
  ui::Size size() const { return size_; }
  double scale() const { return scale_; }
  ui::GraphicsContext& context() { return context_; }
  // A view and its subviews, its bounds' top-left at the current origin of the context.
  void drawView(ui::View& view);
  // What was drawn so far; null when the picture could not be made.
  ui::ImageRef image() const;

 private:
  ui::Size size_;
  double scale_;
  Bitmap bitmap_;
  cairo_t* cr_ = nullptr;
  ImageCache images_;
  Canvas canvas_;
  CairoContext context_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace render
