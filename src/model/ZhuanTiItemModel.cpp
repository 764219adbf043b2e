/*
 * Makes topic items from JSON dictionaries; infoFromDic refuses unusable input before it creates
 * an item, and setupWithDictionary can also refill an existing one.
 */
#include "src/model/ZhuanTiItemModel.hpp"

#include "src/model/RecordValue.hpp"

std::shared_ptr<ZhuanTiItemModel> ZhuanTiItemModel::infoFromDic(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto item = std::make_shared<ZhuanTiItemModel>();
  item->setupWithDictionary(dictionary);
  return item;
}

void ZhuanTiItemModel::setupWithDictionary(const fnd::Json& d) {
  // Refused input leaves the item as it was; tokenStr_ survives a refill too.
  if (!record::isDictionary(d)) return;
  title_ = record::string(d, "title");
  descriptionInfo_ = record::string(d, "description");
  contentId_ = record::string(d, "contentId");
  productId_ = record::string(d, "productId");
  clickType_ = record::integer(d, "clickType");
  clickParam_ = record::string(d, "clickParam");
  cover_ = record::string(d, "cover");
  recommendId_ = record::string(d, "recommendid");
}
