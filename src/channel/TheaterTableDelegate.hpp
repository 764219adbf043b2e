#pragma once

#include "src/channel/ZEVO_Theater_Table_Cell.hpp"
#include "src/kit/TableDelegate.hpp"

// The cinema's table layout: every row is a 90-point sample film row.
class TheaterTableDelegate : public TableDelegate {
 public:
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    return ZEVO_Theater_Table_Cell::kHeight;
  }
};
