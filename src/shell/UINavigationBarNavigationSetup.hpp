#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/NavigationBar.hpp"

class UINavigationBarNavigationSetup {
 public:
  // Fills the bar with the colour: its bar tint and background, and no background picture.
  static void bp_setBackgroundColor(ui::NavigationBar& bar, const ui::Color& color);
};
