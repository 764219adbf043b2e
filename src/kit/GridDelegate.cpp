/*
 * Turns grid events into calls of optional blocks and hands scrolling to the helpers of
 * TableDelegate.
 */
#include "src/kit/GridDelegate.hpp"

#include "platform/ui/GridView.hpp"
#include "src/kit/TableDelegate.hpp"

void GridDelegate::didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) {
  if (selectCell) {
    const int index = path.item();
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < tableItems.size();
    // An index outside the list still reports the tap, with an empty item, so the block must check
    // before casting.
    selectCell(path, inside ? tableItems[static_cast<std::size_t>(index)] : std::any());
  }
  // Runs after the block, and also without one, so no item stays selected after a tap.
  grid.deselectAllItems(true);
}

void GridDelegate::pullTableViewDidStartPullDownRefresh(PullTableView&) {
  if (updateData) updateData();
}

void GridDelegate::pullTableViewDidStartPullUpLoadMore(PullTableView&) {
  if (loadMoreData) loadMoreData();
}

void GridDelegate::scrollViewDidScroll(ui::ScrollView& scrollView) {
  TableDelegate::forwardScroll(scrollView);
}

void GridDelegate::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  TableDelegate::forwardEndDragging(scrollView);
}
