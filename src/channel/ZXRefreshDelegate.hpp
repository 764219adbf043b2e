#pragma once

#include "platform/ui/Control.hpp"

class ZXCustomeTableview;

// The owner of a ZXCustomeTableview: told when the user pulls the list down to refresh it and
// when the list asks for more at its end.
class ZXRefreshDelegate {
 public:
  virtual ~ZXRefreshDelegate() = default;
  virtual void tableViewDidRefresh(ZXCustomeTableview& table, ui::Control& control) = 0;
  virtual void tableViewDidLoadingMore(ZXCustomeTableview& table, ui::Control& control) = 0;
};
