#pragma once

#include "platform/ui/Button.hpp"

namespace ui {

// One tab of a tab bar: the picture centred in the upper part, the title centred in a line
// along the bottom edge (there also when the tab has no picture).
class TabBarButton : public Button {
 public:
  static constexpr double kTitleBottomMargin = 2;

  explicit TabBarButton(const Rect& frame = {});

  // Made by ui::make: builds its title label and picture view.
  void setUp() override;

  void layoutSubviews() override;

  // Moves the title from its place (x right, y down).
  Point titleOffset;
};

}  // namespace ui
