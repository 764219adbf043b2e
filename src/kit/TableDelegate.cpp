/*
 * Turns list callbacks into calls on optional blocks, with a default where a block is unset.
 * Scroll events go the other way, back to the scroll view itself when it is a PullTableView.
 * tableItems belongs to this object and is separate from the data source's list, so the owner must
 * keep the two in step for selectCell to receive the item the row shows.
 */
#include "src/kit/TableDelegate.hpp"

#include "platform/ui/TableView.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/kit/TableDataSource.hpp"

std::any TableDelegate::itemAtIndexPath(const ui::IndexPath& path) const {
  const auto* items =
      TableDataSource::itemsOfSection(tableItems, isMutpliSection, isMutpliSection ? path.section : 0);
  if (!items || path.row < 0 || static_cast<std::size_t>(path.row) >= items->size()) return {};
  return (*items)[static_cast<std::size_t>(path.row)];
}

double TableDelegate::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  return cellHeight ? cellHeight(path) : 44;
}

void TableDelegate::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // The block runs before the row is deselected, and gets an empty item when the path lies outside
  // tableItems.
  if (selectCell) selectCell(path, itemAtIndexPath(path));
  table.deselectRowAtIndexPath(path, true);
}

double TableDelegate::heightForHeaderInSection(ui::TableView&, int section) {
  return sectionHeaderHeight ? sectionHeaderHeight(section) : 0;
}

ui::ViewRef TableDelegate::viewForHeaderInSection(ui::TableView&, int) {
  // Sectioned lists get a clear view as header, which leaves the height from sectionHeaderHeight
  // as a plain gap.
  if (!isMutpliSection) return nullptr;
  auto view = ui::make<ui::View>();
  view->setBackgroundColor(ui::Color::clear());
  return view;
}

void TableDelegate::pullTableViewDidStartPullDownRefresh(PullTableView&) {
  if (updateData) updateData();
}

void TableDelegate::pullTableViewDidStartPullUpLoadMore(PullTableView&) {
  if (loadMoreData) loadMoreData();
}

void TableDelegate::forwardScroll(ui::ScrollView& scrollView) {
  // The cast gives null for other kinds of scroll view, whose events are dropped here.
  if (auto* table = dynamic_cast<PullTableView*>(&scrollView)) table->pullTableViewDidScroll(*table);
}

void TableDelegate::forwardEndDragging(ui::ScrollView& scrollView) {
  if (auto* table = dynamic_cast<PullTableView*>(&scrollView)) table->pullTableViewDidEndDragging(*table);
}

void TableDelegate::scrollViewDidScroll(ui::ScrollView& scrollView) {
  forwardScroll(scrollView);
}

void TableDelegate::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  forwardEndDragging(scrollView);
}
