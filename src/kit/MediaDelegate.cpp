/*
 * Answers a table's questions about sections, rows, heights and headers from the records in
 * tableItems. The methods look records up through sectionAt and mediaAt, which turn a bad index
 * into null, and the callers turn null into zero or no view.
 */
#include "src/kit/MediaDelegate.hpp"

#include "src/kit/SectionHeaderView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

std::shared_ptr<MediaSectionInfo> MediaDelegate::sectionAt(int section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= tableItems.size()) return nullptr;
  // The pointer form of any_cast gives null for an entry of another type, where the reference form
  // would throw.
  const auto* info =
      std::any_cast<std::shared_ptr<MediaSectionInfo>>(&tableItems[static_cast<std::size_t>(section)]);
  return info ? *info : nullptr;
}

std::shared_ptr<MediaInfo> MediaDelegate::mediaAt(const ui::IndexPath& path) const {
  const auto section = sectionAt(path.section);
  if (!section || path.row < 0 || static_cast<std::size_t>(path.row) >= section->mediaList().size())
    return nullptr;
  return section->mediaList()[static_cast<std::size_t>(path.row)];
}

int MediaDelegate::numberOfSectionsInTableView(ui::TableView&) const {
  return static_cast<int>(tableItems.size());
}

int MediaDelegate::numberOfRowsInSection(ui::TableView&, int section) const {
  const auto info = sectionAt(section);
  return info ? static_cast<int>(info->mediaList().size()) : 0;
}

double MediaDelegate::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  const auto media = mediaAt(path);
  return media ? media->cellHeight() : 0;
}

double MediaDelegate::heightForHeaderInSection(ui::TableView&, int section) {
  const auto info = sectionAt(section);
  return info ? info->cellHeight() : 0;
}

void MediaDelegate::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  // For a path without a record the any still holds a shared_ptr to MediaInfo, but a null one, so
  // the block must test the pointer.
  if (selectCell) selectCell(path, std::any(mediaAt(path)));
}

ui::ViewRef MediaDelegate::viewForHeaderInSection(ui::TableView&, int section) {
  const auto info = sectionAt(section);
  // Other section types get no view, though heightForHeaderInSection still returns their
  // cellHeight.
  if (!info || info->sectiontype() != 1) return nullptr;
  auto header = SectionHeaderView::init();
  header->section = section;
  header->setSectionInfo(info);
  return header;
}
