/*
 * Reads a section label from its dictionary; input that is not a dictionary leaves the name as it
 * was.
 */
#include "src/model/MediaLabelItem.hpp"

std::shared_ptr<MediaLabelItem> MediaLabelItem::initWithDictionary(const fnd::Json& dictionary) {
  auto label = std::make_shared<MediaLabelItem>();
  label->setupWithDictionary(dictionary);
  return label;
}

void MediaLabelItem::setupWithDictionary(const fnd::Json& d) {
  BPBaseDataModel::setupWithDictionary(d);
  if (!record::isDictionary(d)) return;
  name_ = record::string(d, "name");
}
