/*
 * Reads the header link of an older list section and describes it for debugging. Unlike the other
 * ids and texts, the product id is read as a number.
 */
#include "src/model/MediaMoreInfo.hpp"

#include <cstdio>

#include "src/model/RecordValue.hpp"

std::shared_ptr<MediaMoreInfo> MediaMoreInfo::moreInfoWithDictionary(const fnd::Json& dictionary) {
  // Null tells the caller that there is no link; MediaSectionInfo then falls back to product id 0.
  if (!record::isDictionary(dictionary)) return nullptr;
  auto info = std::make_shared<MediaMoreInfo>();
  info->setupWithDictionary(dictionary);
  return info;
}

void MediaMoreInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  name_ = record::string(d, "name");
  title_ = record::string(d, "title");
  clickType_ = record::integer(d, "clickType");
  clickParam_ = record::string(d, "clickParam");
  recommendID_ = record::string(d, "recommendid");
  subscript_ = record::string(d, "subscript");
  productID_ = record::integer(d, "productId");
}

std::string MediaMoreInfo::debugDescription() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  auto text = [](const Text& t) { return t.value_or("(null)"); };
  // Absent texts print as "(null)". The click type prints as unsigned, so a negative value shows
  // up as a very large number.
  return "<MediaMoreInfo: " + std::string(address) + ">,name: " + text(name_) + ",title: " + text(title_) +
         ",clickParam: " + text(clickParam_) +
         ",clickType: " + std::to_string(static_cast<unsigned long>(clickType_)) +
         ",subscript: " + text(subscript_) + ",recommendID: " + text(recommendID_);
}
