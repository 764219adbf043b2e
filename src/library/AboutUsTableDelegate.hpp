#pragma once

#include <functional>

#include "src/kit/TableDelegate.hpp"

// The about list's delegate; the help-centre and feedback blocks are there for a list that
// would lead to them.
class AboutUsTableDelegate : public TableDelegate {
 public:
  std::function<void()> helpCenterBlock;
  std::function<void()> adviseBlock;
};
