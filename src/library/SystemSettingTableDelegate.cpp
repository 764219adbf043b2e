/*
 * Turns a tap on a quality row into a call of that row's block, if set, and deselects whichever
 * row was tapped.
 */
#include "src/library/SystemSettingTableDelegate.hpp"

#include "platform/ui/TableView.hpp"

void SystemSettingTableDelegate::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row == kThreeGRow && ThreeGCenterBlock) ThreeGCenterBlock();
  if (path.row == kWIFIRow && WIFICenterBlock) WIFICenterBlock();
  table.deselectRowAtIndexPath(path, true);
}
