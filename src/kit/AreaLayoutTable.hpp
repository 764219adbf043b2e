#pragma once

#include "platform/foundation/Json.hpp"
#include "platform/ui/Geometry.hpp"

// The layout entries of the area codes the kit's area rows show: class names of the row and of
// its items, style (0 list, 1 grid, 2 banner, 3 fixed row), items per row and sizes written as
// "{w,h}". An unknown code, or one without a row class, answers with the entry of code 16.
class AreaLayoutTable {
 public:
  static fnd::Json findAreaDicByAreaCode(long areaCode);
  // "{w,h}" as a size; anything else is a zero size.
  static ui::Size sizeFromString(const std::string& text);
};
