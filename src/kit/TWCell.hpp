#pragma once

#include <any>
#include <string>

#include "platform/ui/TableViewCell.hpp"

// Base of the client's table cells: the list data sources fill a cell with its item through
// configureCellWithCellDatas; the base shows nothing new.
class TWCell : public ui::TableViewCell {
 public:
  using ui::TableViewCell::TableViewCell;
  virtual void configureCellWithCellDatas(const std::any& /*data*/) {}
};
