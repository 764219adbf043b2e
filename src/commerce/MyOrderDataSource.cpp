/*
 * Hands the table a reused or new row, lets the configure block fill it from its item, and then
 * sets its normal and pressed grounds.
 */
#include "src/commerce/MyOrderDataSource.hpp"

#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/commerce/MyOrderCell.hpp"

std::shared_ptr<ui::TableViewCell> MyOrderDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier);
  if (!cell) cell = ui::make<MyOrderCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
  if (cellConfigureBlock) cellConfigureBlock(cell, itemAtIndexPath(path));
  // Row 0 is shallow, row 1 deep. Both images are set on each call because a reused cell may come
  // from a row of the other parity.
  const bool odd = path.row % 2 == 1;
  cell->contentView()->layer().contents = ui::Image::named(odd ? "list_deep" : "list_shallow");
  auto pressed = std::make_shared<ui::ImageView>(cell->bounds());
  pressed->setImage(ui::Image::named(odd ? "list_deep_pressed" : "list_shallow_pressed"));
  cell->setSelectedBackgroundView(pressed);
  return cell;
}
