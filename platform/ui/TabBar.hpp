#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// The row of tabs at the bottom of a tab bar controller: one button per item, equally wide,
// with the item's picture over its title. The selected one shows its selected picture and
// the bar's tint. A tap on a tab tells onSelect with its index.
class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  explicit TabBar(const Rect& frame = {});

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  // -1 when none.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<TabBarItem> selectedItem() const;

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  // The tint of template pictures of the selected tab; pictures here keep their own colours,
  // so it is kept for the bar's owner and drawn nowhere.
  const std::optional<Color>& selectedImageTintColor() const { return selectedImageTint_; }
  void setSelectedImageTintColor(std::optional<Color> color) { selectedImageTint_ = color; }
  const ImageRef& backgroundImage() const { return background_; }
  void setBackgroundImage(ImageRef image);

  std::function<void(int index)> onSelect;

  // The button of a tab (tests tap it), null past the end.
  std::shared_ptr<Button> buttonAt(int index) const;
  void layoutSubviews() override;

 private:
  void rebuild();
  void refresh();
  // A tab's title colours: its item's, else grey and (selected) the tint.
  void applyTitleColors(std::size_t index);

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::optional<Color> barTint_;
  std::optional<Color> selectedImageTint_;
  ImageRef background_;
  int selected_ = -1;
  bool translucent_ = true;
};

}  // namespace ui
