/*
 * Default heights read from the asking table at each call, whatever the row or section, so
 * overriding one leaves the others uniform.
 */
#include "platform/ui/TableViewDelegate.hpp"

#include "platform/ui/TableView.hpp"

namespace ui {

double TableViewDelegate::heightForRowAtIndexPath(TableView& table, const IndexPath&) {
  return table.rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView& table, int) {
  return table.sectionHeaderHeight();
}

double TableViewDelegate::heightForFooterInSection(TableView& table, int) {
  return table.sectionFooterHeight();
}

}  // namespace ui
