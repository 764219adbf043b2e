#pragma once

#include "platform/ui/View.hpp"

// The factory of area views by area code, not used yet: no code has a view of its own.
class ModelFactory {
 public:
  static ui::ViewRef getModelViewByArecode(int areaCode);
};
