#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.hpp"

namespace ui {

class Image;
using ImageRef = std::shared_ptr<const Image>;

// A decoded picture: RGBA pixels, 8 bits each, rows top to bottom. Its size in points is its
// pixel size over its scale (2 for a file named "name@2x.png").
class Image {
 public:
  // A picture of the bundle by name: "name.png", or "name" with "@2x.png" or ".png" added.
  // Nothing when the bundle has no such file or it cannot be decoded.
  static ImageRef named(const std::string& name);
  // Decodes PNG, JPEG, GIF (first frame) or BMP bytes; nothing for anything else.
  static ImageRef fromData(std::string_view bytes, double scale = 1);
  static ImageRef fromFile(const std::filesystem::path& path);
  // A picture made in memory (renderer output, tests). `rgba` holds width * height * 4 bytes.
  static ImageRef fromPixels(int width, int height, std::vector<std::uint8_t> rgba, double scale = 1);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  double scale() const { return scale_; }
  Size size() const { return {width_ / scale_, height_ / scale_}; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // The bundle name it was loaded by; empty for others.
  const std::string& name() const { return name_; }

  // Stretchable: the caps keep their size, the middle stretches.
  EdgeInsets capInsets() const { return capInsets_; }
  ImageRef resizable(const EdgeInsets& caps) const;

 private:
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  std::vector<std::uint8_t> rgba_;
  std::string name_;
  EdgeInsets capInsets_;
};

}  // namespace ui
