#pragma once

#include "src/kit/TableDelegate.hpp"

// An older delegate of the history: 80-point rows; a tap deselects the row and hands the
// row's item to the selection block; the delete button reads "删除". Nothing in the client
// makes it.
class PlayHistoryTableDelegate : public TableDelegate {
 public:
  static constexpr double kRowHeight = 80;

  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
};
