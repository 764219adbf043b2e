#pragma once

#include "src/kit/TableDataSource.hpp"

// The personal information list: the nickname and the account number, then the way to the
// password form. The values are read from the data centre's user record at each build.
class UserInfoTableDataSource : public TableDataSource {
 public:
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";

  using TableDataSource::TableDataSource;

  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  int numberOfRowsInSection(ui::TableView&, int section) override { return section == 0 ? 2 : 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
};
