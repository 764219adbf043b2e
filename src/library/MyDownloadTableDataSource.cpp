#include "src/library/MyDownloadTableDataSource.hpp"

#include "platform/ui/TableView.hpp"
#include "src/library/LibraryRowCell.hpp"

std::shared_ptr<ui::TableViewCell> MyDownloadTableDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && cellClass) cell = cellClass(ui::TableViewCellStyle::Default, cellIdentifier);
  if (!cell) return TableDataSource::cellForRowAtIndexPath(table, path);
  if (path.row < static_cast<int>(tableItems.size()) && cellConfigureBlock)
    cellConfigureBlock(cell, itemAtIndexPath(path));
  LibraryRowCell::setRowLook(*cell, path.row);
  return cell;
}

void MyDownloadTableDataSource::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                   const ui::IndexPath& path) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  const std::any item = itemAtIndexPath(path);
  if (!item.has_value()) return;
  std::weak_ptr<ui::View> weakTable = table.weak_from_this();
  auto reload = [weakTable] {
    if (auto shown = std::static_pointer_cast<ui::TableView>(weakTable.lock())) shown->reloadData();
  };
  if (deleItem) deleItem(reload, item);
  table.reloadData();
  table.setEditing(false, true);
}
