#pragma once

#include <string>

#include "platform/ui/Image.hpp"

// The picture forms a share message carries: the whole picture and a thumbnail 100 points
// wide (height in proportion), both as JPEG of the best quality. Empty without a picture or
// when it cannot be encoded.
namespace ShareImageData {
constexpr double kThumbWidth = 100;
std::string jpeg(const ui::ImageRef& image);
ui::ImageRef thumbnail(const ui::ImageRef& image);
std::string thumbnailJpeg(const ui::ImageRef& image);
}  // namespace ShareImageData
