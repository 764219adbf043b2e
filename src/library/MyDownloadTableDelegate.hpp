#pragma once

#include "src/kit/TableDelegate.hpp"

// The downloads' delegate: 80-point rows; a tap deselects the row and hands its record to the
// selection block.
class MyDownloadTableDelegate : public TableDelegate {
 public:
  static constexpr double kRowHeight = 80;

  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
};
