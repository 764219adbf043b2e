#include "platform/ui/TabBarItem.hpp"

namespace ui {

void TabBarItem::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  changed();
}

void TabBarItem::setImage(ImageRef image) {
  if (image == image_) return;
  image_ = std::move(image);
  changed();
}

void TabBarItem::setSelectedImage(ImageRef image) {
  if (image == selectedImage_) return;
  selectedImage_ = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(const std::string& badge) {
  if (badge == badge_) return;
  badge_ = badge;
  changed();
}

}  // namespace ui
