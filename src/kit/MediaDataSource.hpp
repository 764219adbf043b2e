#pragma once

#include "src/kit/TableDataSource.hpp"

// A media list whose first row of each section is a banner (ZEVO_KV_Cell, reused as
// "scrollcell"); the other rows are cells of the data source's class, in the subtitle style.
// Every cell is configured with its row's item.
class MediaDataSource : public TableDataSource {
 public:
  using TableDataSource::TableDataSource;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
};
