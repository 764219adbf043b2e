#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Geometry.hpp"

// The area code map: how a section of the content index is drawn, chosen by its area code.
// Each entry is a dictionary: `areaCodenum`, `areaCell` (the row cell's class name; "" for a
// code without a layout of its own), and where the layout has them `areaSubCell` (the inner
// cell's class name), `style` (0 table row, 1 grid row, 2 banner row, 3 fixed row), `hcount`
// (items per inner line), `cellsize`, `cellpadding` and `size_ratio` (sizes written "{w, h}").
// Data only: the kit's list sources read it, the area list makes its rows by its names.
class AreaViewFactory {
 public:
  // The 30 entries, as a new array each time; their order carries no meaning.
  static fnd::Json AreaCodeMap();
  // The entry of the code; a code without an entry, or whose entry has no row class, gets the
  // entry of code 16 (a list of programme rows).
  static fnd::Json findAreaDicByAreaCode(long areaCode);
  // No entry carries a name: always nothing.
  static std::optional<std::string> findAreaNameByAreaCode(long areaCode);

  // A "{w, h}" text as a size; anything else is the zero size.
  static ui::Size sizeFromString(const std::string& text);
};
