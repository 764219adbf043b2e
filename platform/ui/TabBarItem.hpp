#pragma once

#include <functional>
#include <string>

#include <optional>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

namespace ui {

// What the tab bar shows for one screen: a title, a picture, and the picture for the
// selected tab (the plain picture when absent). Changes show at once on the bar.
class TabBarItem {
 public:
  explicit TabBarItem(const std::string& title = "", ImageRef image = nullptr,
                      ImageRef selectedImage = nullptr)
      : title_(title), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  const ImageRef& image() const { return image_; }
  void setImage(ImageRef image);
  const ImageRef& selectedImage() const { return selectedImage_; }
  void setSelectedImage(ImageRef image);
  // The title's colour in a state (ControlState::Normal or Selected); none: the bar's own
  // (grey, and the bar's tint when selected).
  std::optional<Color> titleTextColor(unsigned state) const;
  void setTitleTextColor(std::optional<Color> color, unsigned state);
  // Moves the title from its place along the bottom edge (x right, y down).
  const Point& titlePositionAdjustment() const { return titleOffset_; }
  void setTitlePositionAdjustment(Point offset);
  const std::string& badgeValue() const { return badge_; }
  void setBadgeValue(const std::string& badge);
  int tag = 0;

  // Set by the bar that shows the item.
  std::function<void()> onChange;

 private:
  void changed() {
    if (onChange) onChange();
  }

  std::string title_;
  ImageRef image_, selectedImage_;
  std::string badge_;
  std::optional<Color> titleColor_, selectedTitleColor_;
  Point titleOffset_;
};

}  // namespace ui
