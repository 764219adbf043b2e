/*
 * Picks a cell by row, from the table's reuse queue where possible, and has the configure block
 * fill it.
 */
#include "src/kit/MediaDataSource.hpp"

#include "platform/ui/TableView.hpp"
#include "src/kit/ZEVO_KV_Cell.hpp"

std::shared_ptr<ui::TableViewCell> MediaDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
  std::shared_ptr<ui::TableViewCell> cell;
  if (path.row == 0) {
    cell = table.dequeueReusableCellWithIdentifier("scrollcell");
    if (!cell) cell = ui::make<ZEVO_KV_Cell>(ui::TableViewCellStyle::Subtitle, "scrollcell");
  } else {
    cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
    // cellClass may be unset or give null; the plain cell below then stands in.
    if (!cell && cellClass) cell = cellClass(ui::TableViewCellStyle::Subtitle, cellIdentifier);
    if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, cellIdentifier);
  }
  // Reused cells pass here too, so the block must overwrite what the previous row left.
  if (cellConfigureBlock) cellConfigureBlock(cell, itemAtIndexPath(path));
  return cell;
}
