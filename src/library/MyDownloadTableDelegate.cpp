/*
 * Ends the tap's highlight before the selection block runs; without a block nothing more happens.
 */
#include "src/library/MyDownloadTableDelegate.hpp"

#include "platform/ui/TableView.hpp"

void MyDownloadTableDelegate::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (selectCell) selectCell(path, itemAtIndexPath(path));
}
