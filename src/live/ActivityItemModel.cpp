/*
 * Turns one dictionary of the service's reply into an activity tile, with the factory refusing bad
 * input before it allocates anything.
 */
#include "src/live/ActivityItemModel.hpp"

#include "src/model/RecordValue.hpp"

std::shared_ptr<ActivityItemModel> ActivityItemModel::infoWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto item = std::make_shared<ActivityItemModel>();
  item->setupWithDictionary(dictionary);
  return item;
}

void ActivityItemModel::setupWithDictionary(const fnd::Json& d) {
  // The check is repeated because this method can also be called directly on a filled tile, which
  // then keeps its old values.
  if (!record::isDictionary(d)) return;
  title_ = record::string(d, "title");
  descriptionInfo_ = record::string(d, "description");
  // The setter and getter use long, but the field is an int, so the value is narrowed here as
  // well.
  clickType_ = static_cast<int>(record::integer(d, "clickType"));
  clickParam_ = record::string(d, "clickParam");
  cover_ = record::string(d, "cover");
  activityJoin_ = record::string(d, "activityjoin");
  openType_ = static_cast<int>(record::integer(d, "openType"));
  startTime_ = record::string(d, "startTime");
  endTime_ = record::string(d, "endTime");
}
