#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

#include "platform/foundation/Result.hpp"
#include "platform/ui/Image.hpp"

namespace render {

// A picture in memory as the renderer draws it: 32-bit premultiplied ARGB in native byte
// order (cairo's image format), read and written as PNG.
class Bitmap {
 public:
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;  // straight alpha
    bool operator==(const Pixel&) const = default;
  };

  Bitmap() = default;
  // Transparent; null when the size is not drawable.
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  static fnd::Result<Bitmap> readPng(const std::filesystem::path& path);
  // Written whole or not at all.
  fnd::Status writePng(const std::filesystem::path& path) const;

  bool isNull() const { return surface_ == nullptr; }
  int width() const;
  int height() const;
  // Transparent outside the picture.
  Pixel pixel(int x, int y) const;
  cairo_surface_t* surface() const { return surface_; }
  // The same pixels as a UI image of `scale` pixels per point.
  ui::ImageRef toImage(double scale = 1) const;

 private:
  explicit Bitmap(cairo_surface_t* surface) : surface_(surface) {}
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace render
