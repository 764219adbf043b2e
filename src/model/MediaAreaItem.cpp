/*
 * Builds the sections of a content-index page and answers, by section and row, how many cells to
 * show and which record belongs in each. The count and the lookup both go through
 * sectionItemAtIndex and both choose by the area code of the section's content, not the page's own
 * code. Their treatment of code 68 has to stay in step, or rows would be counted from one list and
 * fetched from another.
 */
#include "src/model/MediaAreaItem.hpp"

namespace {

bool showsOneCell(long areaCode) {
  return areaCode == 1 || areaCode == 73 || areaCode == 74 || areaCode == 102;
}

}  // namespace

std::shared_ptr<MediaAreaItem> MediaAreaItem::initWithDictionary(const fnd::Json& dictionary) {
  auto area = std::make_shared<MediaAreaItem>();
  area->setupWithDictionary(dictionary);
  return area;
}

void MediaAreaItem::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  areaCode_ = record::integer(d, "areaCode");
  areaName_ = record::string(d, "areaName");
  const fnd::Json& sections = record::at(d, "data");
  if (!record::isArray(sections)) return;
  for (const auto& element : sections) {
    auto section = std::make_shared<MediaSectionItem>();
    setupMember(*section, element);
    // The flag can be tested only after setupMember has filled the section. A section without
    // content is kept and later counts zero cells.
    if (section->data() && section->data()->autoRecommend() != 0) continue;
    data_.push_back(std::move(section));
  }
}

std::shared_ptr<MediaSectionItem> MediaAreaItem::sectionItemAtIndex(std::size_t section) const {
  return section < data_.size() ? data_[section] : nullptr;
}

std::size_t MediaAreaItem::numberOfItemsInSection(std::size_t section) const {
  auto item = sectionItemAtIndex(section);
  if (!item || !item->data()) return 0;
  const auto& content = *item->data();
  // A section of code 68 with 3 child blocks gives 3 cells; with 5 list elements, code 73 gives 1
  // cell and an unlisted code gives 5.
  if (content.areaCode() == 68) return content.children().size();
  std::size_t elements = content.medialistCount();
  if (showsOneCell(content.areaCode())) return elements > 0 ? 1 : 0;
  return elements;
}

std::shared_ptr<BPBaseDataModel> MediaAreaItem::mediaItemAtIndexPath(std::size_t section,
                                                                     std::size_t row) const {
  auto item = sectionItemAtIndex(section);
  if (!item || !item->data()) return nullptr;
  const auto& content = *item->data();
  // The row is checked here because the child vector is indexed directly.
  if (content.areaCode() == 68) return row < content.children().size() ? content.children()[row] : nullptr;
  return content.medialistAt(row);
}
