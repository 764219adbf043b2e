#pragma once

#include "src/kit/TableDataSource.hpp"

// The about list's data source: the list has no rows, only its header and footer.
class AboutUsTableDataSource : public TableDataSource {
 public:
  using TableDataSource::TableDataSource;
  int numberOfSectionsInTableView(ui::TableView&) override { return 0; }
  int numberOfRowsInSection(ui::TableView&, int) override { return 0; }
};
