#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "src/kit/TableDataSource.hpp"

// The data source of the favourites and the history (the downloads' source adds its own
// delete): rows alternate their ground, every row can be deleted (also by a swipe outside edit
// mode), and a delete is handed to `deleItem` with a completion that takes the row away once
// the service has deleted it.
class LibraryListDataSource : public TableDataSource {
 public:
  using Completion = std::function<void()>;
  using DeleItem = std::function<void(Completion completion, const std::any& item)>;

  using TableDataSource::TableDataSource;

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  bool canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return true; }
  // Hands the row's item to deleItem and reloads at once: the row stays until the completion.
  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override;

  // Whether two items are the same record, or records of the same entry of the service.
  static bool sameItem(const std::any& a, const std::any& b);

  DeleItem deleItem;
};
