#pragma once

#include <any>
#include <vector>

#include "src/kit/TableDataSource.hpp"

// The cinema's table layout: one sample film row per entry of dataItems; the entries are not
// shown.
class TheaterTableDataSource : public TableDataSource {
 public:
  static constexpr const char* kIdentifier = "TableSampleIdentifier";

  TheaterTableDataSource() : TableDataSource(kIdentifier, nullptr, nullptr) {}

  int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(dataItems.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  std::vector<std::any> dataItems;
};
