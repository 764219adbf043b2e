/*
 * Encodes a picture's RGBA pixels as PNG or JPEG into a string held in memory. Both encoders
 * refuse an unusable picture first, then let the library deliver its output through one shared
 * callback.
 */
#include "platform/ui/ImageCoding.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ui {
namespace {

// The library may deliver the output in several pieces; context is the string that collects them
// in order.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool empty(const Image& image) {
  // A buffer shorter than the dimensions promise also counts as empty, since the encoder would
  // read past its end.
  return image.pixelWidth() <= 0 || image.pixelHeight() <= 0 ||
         image.rgba().size() < static_cast<size_t>(image.pixelWidth()) * image.pixelHeight() * 4;
}

}  // namespace

fnd::Result<std::string> encodePNG(const Image& image) {
  if (empty(image)) return fnd::Error{1, "empty picture"};
  std::string out;
  if (!stbi_write_png_to_func(appendBytes, &out, image.pixelWidth(), image.pixelHeight(), 4, image.rgba().data(),
                              image.pixelWidth() * 4))
    return fnd::Error{2, "PNG encoding failed"};
  return out;
}

fnd::Result<std::string> encodeJPEG(const Image& image, double quality) {
  if (empty(image)) return fnd::Error{1, "empty picture"};
  if (!std::isfinite(quality)) quality = 1;
  // 0.8 becomes 80, 0 becomes 1 and 1.5 becomes 100.
  int q = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  std::string out;
  if (!stbi_write_jpg_to_func(appendBytes, &out, image.pixelWidth(), image.pixelHeight(), 4, image.rgba().data(), q))
    return fnd::Error{2, "JPEG encoding failed"};
  return out;
}

}  // namespace ui
