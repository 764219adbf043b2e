#pragma once

#include "src/kit/TableDelegate.hpp"

// An older delegate of the favourites: 80-point rows; a tap deselects the row and hands the
// row's item to the selection block. Nothing in the client makes it.
class MyFavoriteTableDelegate : public TableDelegate {
 public:
  static constexpr double kRowHeight = 80;

  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
};
