#pragma once

#include "src/library/LibraryListDataSource.hpp"

// The downloads' rows (DownLoadInfo records), dressed as the favourites' rows: every row can
// be deleted, by a swipe or in edit mode; the delete goes to `deleItem` with a completion that
// reloads the list, and the list leaves edit mode.
class MyDownloadTableDataSource : public LibraryListDataSource {
 public:
  using LibraryListDataSource::LibraryListDataSource;

  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override;
};
