/*
 * Wraps a cairo image surface as a movable picture, and moves it between PNG files, single pixels
 * and UI images. A null surface stands for every failed or empty picture, and the size and pixel
 * readers accept it. PNG data passes through a string in memory in both directions, so cairo
 * itself never touches the file.
 */
#include "platform/render/Bitmap.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Files.hpp"

namespace render {

// On failure cairo still returns a surface object, one in an error state, so it is released here
// and the bitmap stays null.
Bitmap::Bitmap(int width, int height) {
  if (width <= 0 || height <= 0) return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
    surface_ = s;
  else
    cairo_surface_destroy(s);
}

Bitmap::~Bitmap() {
  if (surface_) cairo_surface_destroy(surface_);
}

// Taking the pointer and leaving null behind keeps one owner for each surface, so it is destroyed
// once.
Bitmap::Bitmap(Bitmap&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
  }
  return *this;
}

int Bitmap::width() const {
  return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int Bitmap::height() const {
  return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

Bitmap::Pixel Bitmap::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {};
  // Cairo may hold drawing back, and it asks for a flush before the pixel memory is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) +
                             static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
  std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint32_t a = v >> 24;
  if (a == 0) return {};
  // Undoes the premultiplying, with a/2 added to round to nearest: c = 64 with a = 128 gives
  // (16320 + 64) / 128 = 128. The return for a == 0 above keeps this from dividing by zero.
  auto unpremultiply = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
  return {unpremultiply(v >> 16 & 0xFF), unpremultiply(v >> 8 & 0xFF), unpremultiply(v & 0xFF),
          static_cast<std::uint8_t>(a)};
}

ui::ImageRef Bitmap::toImage(double scale) const {
  int w = width(), h = height();
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel p = pixel(x, y);
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  return ui::Image::fromPixels(w, h, std::move(rgba), scale);
}

fnd::Status Bitmap::writePng(const std::filesystem::path& path) const {
  if (!surface_) return fnd::failure(1, "nothing to write");
  std::string bytes;
  auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  // The whole PNG is encoded before the path is touched, so an encoding error leaves any existing
  // file as it was.
  cairo_status_t status = cairo_surface_write_to_png_stream(surface_, append, &bytes);
  if (status != CAIRO_STATUS_SUCCESS)
    return fnd::failure(static_cast<int>(status), cairo_status_to_string(status));
  return fnd::writeFileAtomic(path, bytes);
}

fnd::Result<Bitmap> Bitmap::readPng(const std::filesystem::path& path) {
  auto bytes = fnd::readFile(path);
  if (!bytes) return bytes.error();
  // A view into bytes that shrinks as cairo reads, so bytes must live until decoding ends.
  std::string_view rest = *bytes;
  auto read = [](void* closure, unsigned char* data, unsigned int length) {
    auto* in = static_cast<std::string_view*>(closure);
    // A file cut short ends here as a read error, which becomes the failure returned below.
    if (in->size() < length) return CAIRO_STATUS_READ_ERROR;
    in->copy(reinterpret_cast<char*>(data), length);
    in->remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(read, &rest);
  cairo_status_t status = cairo_surface_status(decoded);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    return fnd::failure(static_cast<int>(status), path.string() + ": " + cairo_status_to_string(status));
  }
  // Every bitmap holds alpha, whatever the file had.
  Bitmap out(cairo_image_surface_get_width(decoded), cairo_image_surface_get_height(decoded));
  if (out.isNull()) {
    cairo_surface_destroy(decoded);
    return fnd::failure(1, path.string() + ": too large");
  }
  cairo_t* cr = cairo_create(out.surface_);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(decoded);
  return out;
}

}  // namespace render
