/*
 * Gives a bar one flat colour, with no picture over it.
 */
#include "src/shell/UINavigationBarNavigationSetup.hpp"

void UINavigationBarNavigationSetup::bp_setBackgroundColor(ui::NavigationBar& bar, const ui::Color& color) {
  bar.setBarTintColor(color);
  bar.setBackgroundColor(color);
  bar.setBackgroundImage(nullptr);
}
