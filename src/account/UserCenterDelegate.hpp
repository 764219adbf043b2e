#pragma once

#include "src/kit/TableDelegate.hpp"

// A row-height delegate for the side menu's list: 55 points a row.
class UserCenterDelegate : public TableDelegate {
 public:
  static constexpr double kRowHeight = 55;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
};
