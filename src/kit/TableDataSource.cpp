/*
 * Answers a table's questions from tableItems, read either as one flat list or as a list of lists,
 * and hands the item to the configure block to fill a cell. The row count and the item lookup both
 * go through itemsOfSection, so they agree on what a section holds. The area methods ignore
 * tableItems: they work from the section passed in, using either its media list or the map entry
 * found for its area code.
 */
#include "src/kit/TableDataSource.hpp"

#include <cmath>

#include "platform/ui/TableView.hpp"
#include "src/kit/AreaViewFactory.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

// The area code is optional text. Missing, non-numeric or out-of-range text is looked up as 0,
// while std::stol stops at the first non-digit, so "12ab" is looked up as 12.
fnd::Json entryOf(const MediaSectionInfo& section) {
  long code = 0;
  if (section.areaCode()) {
    try {
      code = std::stol(*section.areaCode());
    } catch (const std::exception&) {
      code = 0;
    }
  }
  return AreaViewFactory::findAreaDicByAreaCode(code);
}

// A missing key or a value of another type reads as empty text instead of raising an error.
std::string textOf(const fnd::Json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-numeric value reads as 0, so areaViewHeight can't tell an absent hcount from a
// stored 0.
long numberOf(const fnd::Json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<long>() : 0;
}

}  // namespace

TableDataSource::TableDataSource(std::string identifier, CellClass cls, CellConfigureBlock block)
    : cellIdentifier(std::move(identifier)),
      cellConfigureBlock(std::move(block)),
      cellClass(std::move(cls)) {}

// The name is kept by value and resolved when a cell is made, not here.
TableDataSource::CellClass TableDataSource::cellClassNamed(const std::string& name) {
  return [name](ui::TableViewCellStyle style, const std::string& id) {
    return ui::ClassRegistry::makeCell(name, style, id);
  };
}

const std::vector<std::any>* TableDataSource::itemsOfSection(const std::vector<std::any>& items,
                                                             bool sectioned, int section) {
  // A flat list has section 0 and no other. The returned pointer refers into the caller's vector,
  // so it must not be kept across a change to it.
  if (!sectioned) return section == 0 ? &items : nullptr;
  if (section < 0 || static_cast<std::size_t>(section) >= items.size()) return nullptr;
  // The pointer form of any_cast gives null when the entry is not a std::vector<std::any>, so such
  // a section counts as having no rows.
  return std::any_cast<std::vector<std::any>>(&items[static_cast<std::size_t>(section)]);
}

std::any TableDataSource::itemAtIndexPath(const ui::IndexPath& path) const {
  // In flat mode the path's section is ignored: section 3, row 1 still gives tableItems[1].
  const auto* items = itemsOfSection(tableItems, isMutulipSections, isMutulipSections ? path.section : 0);
  if (!items || path.row < 0 || static_cast<std::size_t>(path.row) >= items->size()) return {};
  return (*items)[static_cast<std::size_t>(path.row)];
}

int TableDataSource::numberOfSectionsInTableView(ui::TableView&) {
  return isMutulipSections ? static_cast<int>(tableItems.size()) : 1;
}

int TableDataSource::numberOfRowsInSection(ui::TableView&, int section) {
  const auto* items = itemsOfSection(tableItems, isMutulipSections, isMutulipSections ? section : 0);
  return items ? static_cast<int>(items->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> TableDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
  if (!cell && cellClass) cell = cellClass(ui::TableViewCellStyle::Default, cellIdentifier);
  // Reached without a cellClass or when it returned null; a plain cell stands in so that the block
  // has a cell to fill.
  if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, cellIdentifier);
  const auto item = itemAtIndexPath(path);
  // The block also runs for a path outside the items, with an empty std::any, so it has to check
  // the item before casting it.
  if (cellConfigureBlock) cellConfigureBlock(cell, item);
  return cell;
}

long TableDataSource::areaViewStyle(const MediaSectionInfo& section) {
  return numberOf(entryOf(section), "style");
}

ui::Size TableDataSource::areaViewCellSize(const MediaSectionInfo& section) {
  return AreaViewFactory::sizeFromString(textOf(entryOf(section), "cellsize"));
}

ui::Size TableDataSource::areaViewCellPaddingSize(const MediaSectionInfo& section) {
  return AreaViewFactory::sizeFromString(textOf(entryOf(section), "cellpadding"));
}

void TableDataSource::didSelectAreaViewCell(const std::shared_ptr<MediaInfo>& item) {
  if (item && selectAreaViewCell) selectAreaViewCell(item);
}

std::string TableDataSource::areaViewCellName(const MediaSectionInfo& section) {
  return textOf(entryOf(section), "areaCell");
}

std::string TableDataSource::areaViewSubCellName(const MediaSectionInfo& section) {
  return textOf(entryOf(section), "areaSubCell");
}

std::size_t TableDataSource::areaViewCellsNumber(const MediaSectionInfo& section) {
  return section.mediaList().size();
}

std::shared_ptr<MediaInfo> TableDataSource::itemofIndex(std::size_t index, const MediaSectionInfo& section) {
  const auto& list = section.mediaList();
  // An index past the end gives null, which didSelectAreaViewCell ignores.
  return index < list.size() ? list[index] : nullptr;
}

float TableDataSource::areaViewHeight(const MediaSectionInfo& section) {
  const auto entry = entryOf(section);
  const long style = numberOf(entry, "style");
  const float h = static_cast<float>(AreaViewFactory::sizeFromString(textOf(entry, "cellsize")).height);
  // Style 2 is one cell high whatever the number of media, even with none.
  if (style == 2) return h;
  const long hcount = numberOf(entry, "hcount");
  // An entry without items per row lays its items one per row.
  const float perRow = hcount > 0 ? static_cast<float>(hcount) : 1.0f;
  // Rounds up so that a part-filled row counts in full: 7 media at 3 per row make 3 rows. With
  // cells 100 high that is 300, and style 1 adds 9 per row for 327. An empty list gives 0.
  const auto rows = static_cast<unsigned>(std::ceil(static_cast<float>(section.mediaList().size()) / perRow));
  float height = h * static_cast<float>(rows);
  if (style == 1) height += 9.0f * static_cast<float>(rows);
  return height;
}
