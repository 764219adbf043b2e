#pragma once

#include <any>
#include <functional>

#include "src/kit/TableDataSource.hpp"

// The downloads' rows (DownLoadInfo records): every row can be deleted, by a swipe or in edit
// mode; the delete goes to `deleItem` with a completion that reloads the list.
class MyDownloadTableDataSource : public TableDataSource {
 public:
  using Completion = std::function<void()>;
  using DeleItem = std::function<void(Completion completion, const std::any& item)>;

  using TableDataSource::TableDataSource;

  // A row past the records is left as it is.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  bool canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return true; }
  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override;

  DeleItem deleItem;
};
