#pragma once

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Label.hpp"

class UILabelBpExtension {
 public:
  // The size the label needs at its current width with no limit on the height.
  static ui::Size sizeFitsWidth(const ui::Label& label);
};
