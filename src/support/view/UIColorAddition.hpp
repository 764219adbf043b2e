#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Color.hpp"

class UIColorAddition {
 public:
  // Components from 0 to 255, alpha from 0 to 1.
  static ui::Color red(int red, int green, int blue, double alpha);
  // 0xRRGGBB, opaque.
  static ui::Color convertHexColorToUIColor(unsigned int hex);
  // Red, green and blue from 0 to 255 (truncated) of a colour with four components; nothing
  // for a grey made from a white level.
  static std::optional<std::vector<int>> convertColorToRBG(const ui::Color& color);
};
