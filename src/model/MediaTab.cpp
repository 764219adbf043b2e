/*
 * Reads a tab's name and items, laying each item out by the area code of the section the tab
 * belongs to.
 */
#include "src/model/MediaTab.hpp"

#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "src/support/AreaItemAttribute.hpp"

std::shared_ptr<MediaTab> MediaTab::initWithDictionary(const fnd::Json& dictionary) {
  auto tab = std::make_shared<MediaTab>();
  tab->setupWithDictionary(dictionary);
  return tab;
}

void MediaTab::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  name_ = record::string(d, "name");
  const fnd::Json& items = record::at(d, "data");
  if (!record::isArray(items)) return;
  // The section must be set before setup runs. A tab made by initWithDictionary has none yet, so
  // the lock gives null and its items are laid out for area code 0.
  auto section = sectionItemInfo_.lock();
  long areaCode = section ? section->areaCode() : 0;
  for (const auto& element : items) {
    auto item = std::make_shared<MediaItem>();
    setupMember(*item, element);
    item->setItemAttribute(std::make_shared<AreaItemAttribute>(areaCode, false));
    data_.push_back(std::move(item));
  }
}
