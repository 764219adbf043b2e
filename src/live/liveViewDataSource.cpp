/*
 * Hands out live channel rows: the configure block fills a reused or new cell, then the row's
 * parity picks its pictures.
 */
#include "src/live/liveViewDataSource.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/TableView.hpp"

std::shared_ptr<ui::TableViewCell> liveViewDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && cellClass) cell = cellClass(ui::TableViewCellStyle::Default, cellIdentifier);
  if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, cellIdentifier);
  if (cellConfigureBlock) cellConfigureBlock(cell, itemAtIndexPath(path));
  // Pictures are set on each call because a reused cell may come from a row of the other parity:
  // row 2 gives 0 and light, row 3 gives 1 and deep.
  const bool deep = path.row % 2 == 1;
  cell->contentView()->layer().contents = ui::Image::named(deep ? kDeep : kShallow);
  cell->setSelectedBackgroundView(ui::make<ui::ImageView>(ui::Image::named(deep ? kDeepPressed : kShallowPressed)));
  return cell;
}
