#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/PopupView.hpp"

namespace ui {

// A title over a column of buttons at the bottom of the window. Made by make(), or by
// ui::make for a subclass.
class ActionSheet : public PopupView {
 public:
  void setUp() override;
  enum class Style { Automatic, Default, BlackTranslucent, BlackOpaque };

  // The destructive button (when its title is not empty) comes first, then the others,
  // then the cancel button.
  static std::shared_ptr<ActionSheet> make(const std::string& title, const std::string& cancelTitle = "",
                                           const std::string& destructiveTitle = "",
                                           const std::vector<std::string>& otherTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  int destructiveButtonIndex() const { return destructiveIndex_; }
  Style style = Style::Automatic;

  // Shown over the window of `view`.
  void showInView(const ViewRef& view);

  void layoutSubviews() override;

  ActionSheet() = default;

 private:
  std::string title_;
  std::shared_ptr<Label> titleLabel_;
  int destructiveIndex_ = -1;
};

}  // namespace ui
