/*
 * Routes a tap to the nickname or password block, if one is set, then deselects the row, the
 * account row included.
 */
#include "src/account/UserInfoTableDelegate.hpp"

#include "platform/ui/TableView.hpp"

void UserInfoTableDelegate::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.section == 0 && path.row == 0) {
    if (modifyNickBlock) modifyNickBlock();
  } else if (path.section == 1) {
    if (modifyPasswordBlock) modifyPasswordBlock();
  }
  table.deselectRowAtIndexPath(path, true);
}
