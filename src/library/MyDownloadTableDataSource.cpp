/*
 * Turns a delete in the downloads list into a call of deleItem, which is left to do the actual
 * removal.
 */
#include "src/library/MyDownloadTableDataSource.hpp"

#include "platform/ui/TableView.hpp"

void MyDownloadTableDataSource::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                   const ui::IndexPath& path) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  const std::any item = itemAtIndexPath(path);
  if (!item.has_value()) return;
  // Held weakly, because the completion may come when the table is already gone; it then does
  // nothing.
  std::weak_ptr<ui::View> weakTable = table.weak_from_this();
  auto reload = [weakTable] {
    if (auto shown = std::static_pointer_cast<ui::TableView>(weakTable.lock())) shown->reloadData();
  };
  if (deleItem) deleItem(reload, item);
  table.reloadData();
  table.setEditing(false, true);
}
