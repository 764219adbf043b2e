/*
 * Answers the section table's questions about headers and heights from tableItems, by table
 * section number. The row height goes from the section's area code to its layout entry, and from
 * that entry and the item count to points. A section number outside the items gives no header and
 * zero heights.
 */
#include "src/channel/channelDelegate.hpp"

#include <cmath>

#include "platform/ui/ScrollView.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/kit/AreaViewFactory.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"

namespace {

long areaCodeOf(const MediaSectionInfo& section) {
  // A section without an area code counts as code 0, which gets a header of the normal height.
  return section.areaCode() ? record::integerValue(*section.areaCode()) : 0;
}

}  // namespace

std::shared_ptr<MediaSectionInfo> channelDelegate::sectionAt(int section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= tableItems.size()) return nullptr;
  return tableItems[static_cast<std::size_t>(section)];
}

double channelDelegate::headerHeight(const MediaSectionInfo& section) {
  const long code = areaCodeOf(section);
  return code == 1 || code == 83 ? 0 : kHeaderHeight;
}

double channelDelegate::rowHeight(const MediaSectionInfo& section) {
  return rowHeight(AreaViewFactory::findAreaDicByAreaCode(areaCodeOf(section)), section.mediaList().size());
}

double channelDelegate::rowHeight(const fnd::Json& entry, std::size_t items) {
  const long hcount = record::integer(entry, "hcount");
  const long style = record::integer(entry, "style");
  if (style == 2) return kBannerHeight;
  // A fixed row is one row cell of its own size, however many items it shows.
  if (style == 3) return AreaViewFactory::sizeFromString(record::string(entry, "cellsize").value_or("")).height;
  // An hcount below 1 counts as one item a row, which avoids dividing by zero. With hcount 2, 5
  // items, a cell height of 80 and a padding height of 10, ceil(2.5) gives 3 rows; style 1 adds 4
  // gaps, above, between and below them, so the result is 240 + 40 = 280.
  const double perRow = hcount >= 1 ? static_cast<double>(hcount) : 1.0;
  const double rows = std::ceil(static_cast<double>(items) / perRow);
  double height = AreaViewFactory::sizeFromString(record::string(entry, "cellsize").value_or("")).height * rows;
  if (style == 1) height += AreaViewFactory::sizeFromString(record::string(entry, "cellpadding").value_or("")).height * (rows + 1);
  return height;
}

ui::ViewRef channelDelegate::viewForHeaderInSection(ui::TableView&, int section) {
  const auto info = sectionAt(section);
  if (!info) return nullptr;
  auto header = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 26});
  if (info->sectionName()) header->prepareForLeftLabel(*info->sectionName());
  if (info->morename()) header->prepareForRightButton(*info->morename());
  header->configureWithLeftLabel(header->leftLabel(), info->morename() ? header->rightButton() : nullptr);
  header->setSection(static_cast<std::uint32_t>(section));
  std::weak_ptr<channelDelegate> weak = weak_from_this();
  // The block holds the section but has only a weak link to the delegate, so a header does not
  // keep the delegate alive.
  header->setClickMoreBlock([weak, info] {
    if (auto self = weak.lock(); self && self->clickMore) self->clickMore(info);
  });
  return header;
}

double channelDelegate::heightForHeaderInSection(ui::TableView&, int section) {
  const auto info = sectionAt(section);
  return info ? headerHeight(*info) : 0;
}

double channelDelegate::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  const auto info = sectionAt(path.section);
  return info ? rowHeight(*info) : 0;
}

void channelDelegate::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const auto offset = scrollView.contentOffset();
  // Only the vertical part is reset; at 0 the test fails, so a scroll event raised by this call
  // goes no further.
  if (offset.y < 0) scrollView.setContentOffset({offset.x, 0}, false);
}
