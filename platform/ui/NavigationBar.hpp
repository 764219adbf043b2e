#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// How a bar sets its title.
struct TitleTextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  bool operator==(const TitleTextAttributes&) const = default;
};

// The bar on top of a navigation controller: a stack of navigation items, of which it shows
// the top one (see NavigationItem for what is shown). The back button tells onBack.
class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kMargin = 8;

  explicit NavigationBar(const Rect& frame = {});
  void setUp() override;

  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
  void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated = false);
  std::shared_ptr<NavigationItem> popNavigationItem(bool animated = false);
  std::shared_ptr<NavigationItem> topItem() const;
  std::shared_ptr<NavigationItem> backItem() const;

  // Look. The tint colours the bar's buttons; the bar tint fills the bar.
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(const TitleTextAttributes& attributes);
  const ImageRef& backgroundImage() const { return background_; }
  void setBackgroundImage(ImageRef image);
  const ImageRef& shadowImage() const { return shadow_; }
  void setShadowImage(ImageRef image);

  std::function<void()> onBack;

  // What the bar shows now (tests and the renderer read them).
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<Button>& backButton() const { return backButton_; }

  void layoutSubviews() override;

 private:
  friend class NavigationItem;
  void itemDidChange(const NavigationItem* item);
  void rebuild();

  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::optional<Color> barTint_;
  TitleTextAttributes titleAttributes_;
  ImageRef background_, shadow_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Button> backButton_;
  std::vector<ViewRef> shown_;  // the item views the bar holds now
  ViewRef titleView_;
  std::vector<ViewRef> left_, right_;
  bool translucent_ = true;
};

}  // namespace ui
