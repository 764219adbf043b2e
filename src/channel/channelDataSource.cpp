/*
 * Finds the content section of a table row, gets a cell of the class the area layout names for it,
 * and passes both to the configure block. A section number out of range, or an item of another
 * type, yields a cell that is left unconfigured.
 */
#include "src/channel/channelDataSource.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/AreaGridViewCell.hpp"
#include "src/kit/AreaTableViewCell.hpp"
#include "src/kit/TWCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

// Gives an area row its delegate; false for a cell that takes none.
bool giveAreaDelegate(const std::shared_ptr<ui::TableViewCell>& cell, const std::weak_ptr<AreaViewDelegate>& delegate) {
  if (auto table = std::dynamic_pointer_cast<AreaTableViewCell>(cell)) {
    table->setAreaviewDelegate(delegate);
    return true;
  }
  if (auto grid = std::dynamic_pointer_cast<AreaGridViewCell>(cell)) {
    grid->setAreaviewDelegate(delegate);
    return true;
  }
  if (auto taker = std::dynamic_pointer_cast<AreaViewDelegateTaker>(cell)) {
    taker->setAreaviewDelegate(delegate);
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<MediaSectionInfo> channelDataSource::sectionAt(int section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= tableItems.size()) return nullptr;
  // The pointer form of any_cast answers null for an item of another type instead of throwing.
  const auto* info = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&tableItems[static_cast<std::size_t>(section)]);
  return info ? *info : nullptr;
}

std::shared_ptr<ui::TableViewCell> channelDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& path) {
  const auto section = sectionAt(path.section);
  const std::string name = section ? areaViewCellName(*section) : std::string();
  // A new cell is filed under its class name, so that a row is never reused for a section of
  // another look.
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && !name.empty()) cell = ui::ClassRegistry::makeCell(name, ui::TableViewCellStyle::Default, name);
  // Reached when there is no class name or the registry makes no cell for it, so the table gets a
  // cell in either case.
  if (!cell) cell = ui::make<TWCell>(ui::TableViewCellStyle::Default, name);
  // The weak reference keeps a cell from holding its data source alive; it is empty unless a
  // shared pointer owns the source.
  if (giveAreaDelegate(cell, weak_from_this()))
    fnd::UserDefaults::standard().setBool(AreaGridViewCell::kShowFooterKey, false);
  if (!section) return cell;
  // The media objects are shared, so the area name stays on them after this call. It is set before
  // the configure block runs so that the block can read it.
  for (const auto& media : section->mediaList())
    if (media) media->setCategoryName(section->areaName());
  if (cellConfigureBlock) cellConfigureBlock(cell, section);
  return cell;
}
