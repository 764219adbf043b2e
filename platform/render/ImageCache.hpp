#pragma once

#include <cairo.h>

#include <memory>
#include <unordered_map>

#include "platform/ui/Image.hpp"

namespace render {

// Decoded pictures as cairo surfaces (premultiplied, native byte order), made once per
// picture and kept while the picture lives.
class ImageCache {
 public:
  ImageCache() = default;
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The surface of `image`, owned by the cache; null when it cannot be made.
  cairo_surface_t* surface(const ui::ImageRef& image);
  // Lets go of the surfaces of pictures nobody holds any more.
  void purge();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const ui::Image> image;
    cairo_surface_t* surface = nullptr;
  };
  std::unordered_map<const ui::Image*, Entry> entries_;
};

}  // namespace render
