/*
 * Reads the goods of an auction from a reply dictionary into optional texts and prints them for
 * debugging, with the factory giving null instead of an empty record for unusable input.
 */
#include "src/live/CommodityInfo.hpp"

#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"

using activity_text::shown;

std::shared_ptr<CommodityInfo> CommodityInfo::moreInfoWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto info = std::make_shared<CommodityInfo>();
  info->setupWithDictionary(dictionary);
  return info;
}

void CommodityInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  name_ = replyText(d, "name");
  // The reply's "id" and "count" land in cid_ and countC_, so the member names differ from the
  // keys.
  cid_ = replyText(d, "id");
  descriptionC_ = replyText(d, "description");
  pic_ = replyText(d, "pic");
  // The price stays a text here; any arithmetic on it needs a conversion first.
  price_ = replyText(d, "price");
  countC_ = replyText(d, "count");
}

std::string CommodityInfo::debugDescription() const {
  return activity_text::head("CommodityInfo", this) + ",name: " + shown(name_) + ",descriptionC: " +
         shown(descriptionC_) + ",cid: " + shown(cid_) + ",price: " + shown(price_) + ",countC:" + shown(countC_) +
         ",pic:" + shown(pic_) + ",";
}
