#pragma once

#include <string>

#include "platform/ui/Font.hpp"

// The height a text needs at a width, as the view that will show it lays it out.
class NSStringSize {
 public:
  // Container type 0: a label with any number of lines; 1: a text view; any other: 0.
  static double heightForTextContainerType(const std::string& text, int type, const ui::Font& font,
                                           double width);
};
