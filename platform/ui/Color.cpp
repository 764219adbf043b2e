/*
 * Lets a colour carry a picture while staying a plain value: the picture goes into a shared list
 * and the colour holds its place there, counted from one.
 */
#include "platform/ui/Color.hpp"

#include <vector>

#include "platform/ui/Image.hpp"

namespace ui {

namespace {

// Pattern pictures by number less one; main thread only, as every view.
std::vector<ImageRef>& patterns() {
  static std::vector<ImageRef> pictures;
  return pictures;
}

}  // namespace

Color Color::patternImage(const ImageRef& image) {
  if (!image) return clear();
  auto& pictures = patterns();
  // Compares pointers, so one image object given twice keeps its number, and an equal copy gets
  // another.
  std::size_t i = 0;
  while (i < pictures.size() && pictures[i] != image) ++i;
  if (i == pictures.size()) pictures.push_back(image);
  Color c = rgba(1, 1, 1);
  c.pattern = static_cast<int>(i) + 1;
  return c;
}

ImageRef Color::patternPicture() const {
  const auto& pictures = patterns();
  if (pattern <= 0 || static_cast<std::size_t>(pattern) > pictures.size()) return nullptr;
  return pictures[static_cast<std::size_t>(pattern) - 1];
}

}  // namespace ui
