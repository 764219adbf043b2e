/*
 * Each setter returns early on an equal value and otherwise stores it before calling onChange,
 * because the bar reads the item back from inside that call.
 */
#include "platform/ui/TabBarItem.hpp"

#include "platform/ui/Control.hpp"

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

std::optional<Color> TabBarItem::titleTextColor(unsigned state) const {
  return (state & ControlState::Selected) ? selectedTitleColor_ : titleColor_;
}

void TabBarItem::setTitleTextColor(std::optional<Color> color, unsigned state) {
  // The state is tested as a bit mask, so Selected combined with other bits still picks the
  // selected colour. The reference makes the comparison and the write use the same slot.
  auto& slot = (state & ControlState::Selected) ? selectedTitleColor_ : titleColor_;
  if (slot == color) return;
  slot = color;
  changed();
}

void TabBarItem::setTitlePositionAdjustment(Point offset) {
  if (offset.x == titleOffset_.x && offset.y == titleOffset_.y) return;
  titleOffset_ = offset;
  changed();
}

}  // namespace ui
