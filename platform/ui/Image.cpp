/*
 * Turns encoded bytes, files or bundle names into immutable shared pictures. The decoding paths
 * meet in fromPixels, which checks the dimensions against the buffer: named picks a file, fromFile
 * reads it and takes the scale from its name, and fromData decodes it to RGBA. Failure at any
 * stage comes back as a null reference. Only named keeps results, in a map that lasts until the
 * home's generation changes.
 */
#include "platform/ui/Image.hpp"

#include <map>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"

// Untrusted pictures come from the network: refuse sides above this instead of allocating.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace ui {
namespace {

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

double scaleOfFile(const std::filesystem::path& p) {
  std::string stem = p.stem().string();
  if (endsWith(stem, "@3x")) return 3;
  if (endsWith(stem, "@2x")) return 2;
  return 1;
}

}  // namespace

ImageRef Image::fromData(std::string_view bytes, double scale) {
  // The decoder takes its length as an int, so a longer buffer is refused before the cast below
  // could change its value.
  if (bytes.empty() || bytes.size() > INT32_MAX) return nullptr;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  // The decoder was asked for 4 channels, so the buffer holds four bytes a pixel whatever the
  // source had. It is copied because it belongs to the decoder and must go back through
  // stbi_image_free.
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return fromPixels(w, h, std::move(rgba), scale);
}

ImageRef Image::fromFile(const std::filesystem::path& path) {
  auto bytes = fnd::readFile(path);
  if (!bytes) return nullptr;
  return fromData(*bytes, scaleOfFile(path));
}

ImageRef Image::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, double scale) {
  // A 2 by 3 picture must bring exactly 24 bytes. A scale of zero is refused because size()
  // divides by it.
  if (width <= 0 || height <= 0 || scale <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return nullptr;
  auto image = std::make_shared<Image>();
  image->width_ = width;
  image->height_ = height;
  image->scale_ = scale;
  image->rgba_ = std::move(rgba);
  return image;
}

ImageRef Image::named(const std::string& name) {
  if (name.empty()) return nullptr;
  // Decoded bundle pictures are kept; a new home (and bundle) starts afresh.
  static std::map<std::string, ImageRef> cache;
  static std::uint64_t generation = 0;
  if (generation != fnd::AppHome::generation()) {
    cache.clear();
    generation = fnd::AppHome::generation();
  }
  if (auto it = cache.find(name); it != cache.end()) return it->second;

  // Only plain names: a name never leaves the bundle folder.
  if (name.find('/') != std::string::npos || name == "." || name == "..") return nullptr;
  std::vector<std::string> candidates;
  if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
    candidates.push_back(name);
    std::string base = name.substr(0, name.size() - 4);
    if (!endsWith(base, "@2x")) candidates.push_back(base + "@2x" + name.substr(name.size() - 4));
  } else {
    candidates = {name + "@2x.png", name + ".png", name};
  }
  for (const auto& file : candidates) {
    std::filesystem::path path = fnd::AppHome::bundleResource(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto decoded = fromFile(path);
    if (!decoded) continue;
    // The decoded picture is const, so a copy receives the name. Failed lookups are not stored and
    // search the bundle again next time.
    auto image = std::make_shared<Image>(*decoded);
    image->name_ = name;
    cache[name] = image;
    return image;
  }
  return nullptr;
}

ImageRef Image::resizable(const EdgeInsets& caps) const {
  // Works on a full copy, pixels included, so other holders of this picture keep their own caps.
  auto image = std::make_shared<Image>(*this);
  image->capInsets_ = caps;
  return image;
}

}  // namespace ui
