/*
 * Serves the cinema sections in tableItems to a grid, leaving out the first. The counts, tiles and
 * headers agree because they share the same shift by one: gridSection does it for the lookups and
 * numberOfSectionsInGridView subtracts it from the total.
 */
#include "src/channel/TheaterMasterDataSource.hpp"

#include "platform/ui/GridView.hpp"
#include "src/channel/TheaterMasterView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

std::shared_ptr<MediaSectionInfo> TheaterMasterDataSource::gridSection(int section) const {
  const auto index = static_cast<std::size_t>(section) + 1;
  // The sign check matters because -1 converted to std::size_t and increased by one wraps to 0,
  // the banner's entry. With three entries, sections 0 and 1 give entries 1 and 2, and section 2
  // gives null.
  if (section < 0 || index >= tableItems.size()) return nullptr;
  const auto* info = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&tableItems[index]);
  return info ? *info : nullptr;
}

int TheaterMasterDataSource::numberOfSectionsInGridView(ui::GridView&) {
  // An entry that is no section still counts here, so that later sections keep their numbers; it
  // then has no items and no header.
  return tableItems.empty() ? 0 : static_cast<int>(tableItems.size()) - 1;
}

int TheaterMasterDataSource::numberOfItemsInSection(ui::GridView&, int section) {
  const auto info = gridSection(section);
  return info ? static_cast<int>(info->mediaList().size()) : 0;
}

std::shared_ptr<ui::GridViewCell> TheaterMasterDataSource::cellForItemAtIndexPath(ui::GridView& grid,
                                                                                  const ui::IndexPath& path) {
  // A reusable tile comes first, then one from the cellClass factory, then a plain TWGridCell.
  auto cell = grid.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && cellClass) cell = cellClass(grid, cellIdentifier);
  if (!cell) cell = TWGridCell::cellForGridView<TWGridCell>(grid, cellIdentifier);
  std::shared_ptr<MediaInfo> item;
  if (const auto info = gridSection(path.section); info && path.item() >= 0 &&
                                                      static_cast<std::size_t>(path.item()) < info->mediaList().size())
    item = info->mediaList()[static_cast<std::size_t>(path.item())];
  // A path without a programme passes a null item. A cell that is not a TWGridCell is returned
  // unconfigured.
  if (auto tile = std::dynamic_pointer_cast<TWGridCell>(cell)) tile->configureCellWithCellDatas(item);
  return cell;
}

ui::ViewRef TheaterMasterDataSource::viewForHeaderInSection(ui::GridView&, int section) {
  const auto info = gridSection(section);
  if (!info) return nullptr;
  return TheaterMasterView::sectionHeader(*info, section, [] {});
}
