/*
 * Serves grid cells from a flat item list; the section of a path plays no part.
 */
#include "src/kit/GridDataSource.hpp"

#include "platform/ui/GridView.hpp"

GridDataSource::GridDataSource(std::string identifier, TWGridCell::Factory cls, CellConfigureBlock block)
    : cellIdentifier(std::move(identifier)),
      cellConfigureBlock(std::move(block)),
      cellClass(std::move(cls)) {}

std::any GridDataSource::itemAtIndexPath(const ui::IndexPath& path) const {
  const int index = path.item();
  // A negative index also gives an empty value.
  if (index < 0 || static_cast<std::size_t>(index) >= tableItems.size()) return {};
  return tableItems[static_cast<std::size_t>(index)];
}

std::shared_ptr<ui::GridViewCell> GridDataSource::cellForItemAtIndexPath(ui::GridView& grid,
                                                                         const ui::IndexPath& path) {
  // A reused cell comes first, then one from the given factory, then a plain TWGridCell, so a
  // missing factory still gives a cell.
  auto cell = grid.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && cellClass) cell = cellClass(grid, cellIdentifier);
  if (!cell) cell = TWGridCell::cellForGridView<TWGridCell>(grid, cellIdentifier);
  // Runs for reused cells too, so the block must overwrite what an earlier item left, and it must
  // accept an empty item.
  if (cellConfigureBlock) cellConfigureBlock(cell, itemAtIndexPath(path));
  return cell;
}

ui::ViewRef GridDataSource::viewForHeaderInSection(ui::GridView&, int) {
  auto view = ui::make<ui::View>();
  view->setBackgroundColor(ui::Color::rgba(1, 0, 0, 1));
  return view;
}
