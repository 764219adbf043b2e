/*
 * Builds a child block's items from its "data" array, giving each one the section link and a
 * layout for the section's area code. The link must be set before setupWithDictionary, which looks
 * the code up once for all items.
 */
#include "src/model/MediaChildItem.hpp"

#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "src/support/AreaItemAttribute.hpp"

std::shared_ptr<MediaChildItem> MediaChildItem::initWithDictionary(const fnd::Json& dictionary) {
  auto child = std::make_shared<MediaChildItem>();
  child->setupWithDictionary(dictionary);
  return child;
}

void MediaChildItem::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  index_ = record::integer(d, "index");
  const fnd::Json& items = record::at(d, "data");
  if (!record::isArray(items)) return;
  // The link is weak, so the section may be unset or already gone; the items then take area code
  // 0.
  auto section = sectionItemInfo_.lock();
  long areaCode = section ? section->areaCode() : 0;
  std::vector<std::shared_ptr<MediaItem>> made;
  made.reserve(items.size());
  for (const auto& element : items) {
    auto item = std::make_shared<MediaItem>();
    item->setSectionItemInfo(sectionItemInfo_);
    setupMember(*item, element);
    item->setItemAttribute(std::make_shared<AreaItemAttribute>(areaCode, true));
    made.push_back(std::move(item));
  }
  // The finished list replaces the old one in one step, so repeating the setup does not pile up
  // items.
  data_ = std::move(made);
}

std::shared_ptr<MediaItem> MediaChildItem::validLiveMediaItem() const {
  // The leading :: picks the free function; without it the name would resolve to this method.
  return ::validLiveMediaItem(data_);
}
