/*
 * Converts between colours with components from 0 to 1 and integers from 0 to 255.
 */
#include "src/support/view/UIColorAddition.hpp"

ui::Color UIColorAddition::red(int red, int green, int blue, double alpha) {
  return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

ui::Color UIColorAddition::convertHexColorToUIColor(unsigned int hex) {
  // 0xFF8000 splits into 255, 128 and 0.
  return red(hex >> 16 & 0xFF, hex >> 8 & 0xFF, hex & 0xFF, 1.0);
}

std::optional<std::vector<int>> UIColorAddition::convertColorToRBG(const ui::Color& color) {
  if (color.componentCount() != 4) return std::nullopt;
  // The casts cut the fraction, so 0.5 gives 127, not 128.
  return std::vector<int>{static_cast<int>(color.r * 255), static_cast<int>(color.g * 255),
                          static_cast<int>(color.b * 255)};
}
