/*
 * Converts pictures to cairo surfaces and keeps them by picture address. Each entry holds its
 * picture weakly, so the cache does not keep pictures alive; a dead entry's surface goes when its
 * address is looked up again, on purge or with the cache.
 */
#include "platform/render/ImageCache.hpp"

#include <cstdint>
#include <cstring>

namespace render {
namespace {

cairo_surface_t* makeSurface(const ui::Image& image) {
  int w = image.pixelWidth(), h = image.pixelHeight();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // cairo answers a failure with an error surface, not null, and that too must be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* out = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const std::uint8_t* in = image.rgba().data();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x, in += 4) {
      std::uint32_t a = in[3];
      // The 127 rounds to nearest: 200 at alpha 128 becomes 100. No channel exceeds alpha, as
      // premultiplied ARGB32 requires.
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

ImageCache::~ImageCache() {
  for (auto& [key, entry] : entries_) cairo_surface_destroy(entry.surface);
}

cairo_surface_t* ImageCache::surface(const ui::ImageRef& image) {
  if (!image || image->rgba().empty()) return nullptr;
  auto it = entries_.find(image.get());
  // A dead entry under the same address belongs to an earlier picture.
  if (it != entries_.end() && it->second.image.lock() == image) return it->second.surface;
  if (it != entries_.end()) {
    cairo_surface_destroy(it->second.surface);
    entries_.erase(it);
  }
  cairo_surface_t* surface = makeSurface(*image);
  // Failures are not stored, so the next call tries again.
  if (surface) entries_[image.get()] = Entry{image, surface};
  return surface;
}

void ImageCache::purge() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      cairo_surface_destroy(it->second.surface);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
