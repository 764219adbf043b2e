/*
 * Reads one section entry of a page and derives its insets and heading. The base class keeps the
 * dictionary, the position and path are read from that kept copy, and "data" is handed to a nested
 * content record that the derived values are worked out from on each call.
 */
#include "src/model/MediaSectionItem.hpp"

std::shared_ptr<MediaSectionItem> MediaSectionItem::initWithDictionary(const fnd::Json& dictionary) {
  auto section = std::make_shared<MediaSectionItem>();
  section->setupWithDictionary(dictionary);
  return section;
}

void MediaSectionItem::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  // An unusable dictionary leaves these fields untouched, so the content pointer can still be null
  // and both readers below check for it.
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  index_ = record::integer(d, "index");
  path_ = record::string(d, "path");
  data_ = std::make_shared<MediaSectionItemData>();
  setupMember(*data_, record::at(d, "data"));
}

MediaSectionInsets MediaSectionItem::margin() const {
  long areaCode = data_ ? data_->areaCode() : 0;
  if (areaCode == 1 || areaCode == 74 || areaCode == 102) return {0, 0, 10, 0};
  return {0, 6, 0, 6};
}

std::optional<std::string> MediaSectionItem::sectionTitle() const {
  if (!data_) return std::nullopt;
  auto title = data_->title();
  if (title && !title->empty()) return title;
  if (data_->label() && data_->label()->name() && !data_->label()->name()->empty())
    return data_->label()->name();
  return std::nullopt;
}
