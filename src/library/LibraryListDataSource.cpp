/*
 * Supplies the cells of a library list and carries out its swipe and edit-mode deletes. A delete
 * leaves tableItems alone at first: the item goes to deleItem with a completion, and only that
 * completion erases it and reloads the table. Items are matched by sameItem rather than by row
 * number, because the list may have changed between the request and the completion.
 */
#include "src/library/LibraryListDataSource.hpp"

#include <algorithm>

#include "platform/ui/TableView.hpp"
#include "src/library/LibraryRowCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"

namespace {

const void* listedRecord(const std::any& item) {
  if (const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&item)) return media->get();
  if (const auto* info = std::any_cast<std::shared_ptr<MediaInfo>>(&item)) return info->get();
  return nullptr;
}

// The entry of the service a record stands for: its kind and its id.
std::optional<std::string> listedEntry(const std::any& item) {
  if (const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&item); media && *media) {
    if ((*media)->forLive()) return "live:" + (*media)->liveId().value_or((*media)->freeLiveId().value_or(""));
    if ((*media)->contentId()) return "content:" + *(*media)->contentId();
  }
  if (const auto* info = std::any_cast<std::shared_ptr<MediaInfo>>(&item); info && *info) {
    // The prefix keeps the two id ranges apart: live id 7 gives "live:7" and content id 7 gives
    // "content:7", which do not match.
    if ((*info)->ptype() == 0 && (*info)->liveId()) return "live:" + *(*info)->liveId();
    if ((*info)->ptype() != 0 && (*info)->contentID()) return "content:" + *(*info)->contentID();
  }
  return std::nullopt;
}

}  // namespace

bool LibraryListDataSource::sameItem(const std::any& a, const std::any& b) {
  const void* record = listedRecord(a);
  // The null check matters: two items of other types both give a null record and would otherwise
  // count as the same.
  if (record && record == listedRecord(b)) return true;
  // A reload may have brought new records of the same entries meanwhile.
  const auto entry = listedEntry(a);
  // Two empty optionals compare equal, so an item without an entry is ruled out first.
  return entry && entry == listedEntry(b);
}

std::shared_ptr<ui::TableViewCell> LibraryListDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier, path);
  if (!cell && cellClass) cell = cellClass(ui::TableViewCellStyle::Default, cellIdentifier);
  if (!cell) return TableDataSource::cellForRowAtIndexPath(table, path);
  if (path.row < static_cast<int>(tableItems.size()) && cellConfigureBlock)
    cellConfigureBlock(cell, itemAtIndexPath(path));
  LibraryRowCell::setRowLook(*cell, path.row);
  return cell;
}

void LibraryListDataSource::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                               const ui::IndexPath& path) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  // The completion captures this copy, since the index path may point at another row by the time
  // it runs.
  const std::any item = itemAtIndexPath(path);
  if (!item.has_value()) return;
  if (deleItem) {
    std::weak_ptr<ui::View> weakTable = table.weak_from_this();
    deleItem(
        // Run by the screen only while it (and so this source) is there.
        [this, weakTable, item] {
          std::erase_if(tableItems, [&](const std::any& listed) { return sameItem(listed, item); });
          if (auto shown = std::static_pointer_cast<ui::TableView>(weakTable.lock())) shown->reloadData();
        },
        item);
  }
  table.reloadData();
}
