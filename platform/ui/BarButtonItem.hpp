#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

namespace ui {

enum class BarButtonItemStyle { Plain, Bordered, Done };

// A button of a navigation bar: a title or a picture that calls its action when tapped, or a
// view of the caller's own (which handles its own touches). Held by shared_ptr.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action);
  BarButtonItem(ImageRef image, BarButtonItemStyle style, Action action);
  explicit BarButtonItem(ViewRef customView);

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  const ImageRef& image() const { return image_; }
  void setImage(ImageRef image);
  BarButtonItemStyle style() const { return style_; }
  const ViewRef& customView() const { return customView_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::optional<Color> tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> color);
  int tag = 0;
  double width = 0;  // 0: as wide as its content
  Action action;

  // What the bar shows: the custom view, or a button made for the title or picture.
  ViewRef view();

 private:
  void refresh();

  std::string title_;
  ImageRef image_;
  ViewRef customView_;
  std::shared_ptr<Button> button_;
  std::optional<Color> tint_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  bool enabled_ = true;
};

}  // namespace ui
