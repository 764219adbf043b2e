/*
 * Gives each row a recycled film cell, or a new one when none is free, without filling it, so the
 * row's index makes no difference.
 */
#include "src/channel/TheaterTableDataSource.hpp"

#include "platform/ui/TableView.hpp"
#include "src/channel/ZEVO_Theater_Table_Cell.hpp"

std::shared_ptr<ui::TableViewCell> TheaterTableDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath&) {
  if (auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier)) return cell;
  return ui::make<ZEVO_Theater_Table_Cell>(ui::TableViewCellStyle::Default, kIdentifier);
}
