#pragma once

#include "src/kit/TableDelegate.hpp"

// Rows of 80 pt; a tap only clears the selection.
class AppRecommendTableDelegate : public TableDelegate {
 public:
  static constexpr double kRowHeight = 80;

  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
  }
};
