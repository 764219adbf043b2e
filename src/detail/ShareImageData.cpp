/*
 * Turns a picture into the JPEG bytes a share message carries, whole or scaled down first; a null
 * picture passes through as empty bytes.
 */
#include "src/detail/ShareImageData.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageCoding.hpp"
#include "src/support/view/UIImageAddition.hpp"

namespace ShareImageData {

std::string jpeg(const ui::ImageRef& image) {
  if (!image) return {};
  auto data = ui::encodeJPEG(*image, 1.0);
  return data ? *data : std::string();
}

ui::ImageRef thumbnail(const ui::ImageRef& image) {
  if (!image || image->size().width <= 0 || image->size().height <= 0) return nullptr;
  const ui::Size size = image->size();
  // A 400 x 300 picture gives 75; a 3000 x 10 one would round to 0, so 1 is the least height.
  const double height = std::max(1.0, std::round(size.height * kThumbWidth / size.width));
  return UIImageAddition::imageByScalingToSize(image, {kThumbWidth, height});
}

std::string thumbnailJpeg(const ui::ImageRef& image) {
  return jpeg(thumbnail(image));
}

}  // namespace ShareImageData
