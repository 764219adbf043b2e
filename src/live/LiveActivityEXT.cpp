/*
 * Builds the auction record from an `ext` dictionary plus rule and goods records that the caller
 * has already parsed. The factory refuses a bad dictionary and otherwise hands over to the set-up
 * method, which reads three texts and takes the two pointers. Copying goes down into both records,
 * so a copy can be changed without touching its source.
 */
#include "src/live/LiveActivityEXT.hpp"

#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"

using activity_text::shown;

std::shared_ptr<LiveActivityEXT> LiveActivityEXT::moreInfoWithDictionary(const fnd::Json& dictionary,
                                                                         std::shared_ptr<ActivityRules> rules,
                                                                         std::shared_ptr<CommodityInfo> commodityInfo) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto ext = std::make_shared<LiveActivityEXT>();
  ext->setupWithDictionary(dictionary, std::move(rules), std::move(commodityInfo));
  return ext;
}

void LiveActivityEXT::setupWithDictionary(const fnd::Json& d, std::shared_ptr<ActivityRules> rules,
                                          std::shared_ptr<CommodityInfo> commodityInfo) {
  // A refused dictionary leaves the record exactly as it was: the return comes before the texts
  // are read and before either pointer is taken over.
  if (!record::isDictionary(d)) return;
  preTime_ = replyText(d, "preTime");
  frequency_ = replyText(d, "frequency");
  stepSize_ = replyText(d, "stepSize");
  rules_ = std::move(rules);
  commodityInfo_ = std::move(commodityInfo);
}

std::shared_ptr<LiveActivityEXT> LiveActivityEXT::copy() const {
  auto made = std::make_shared<LiveActivityEXT>(*this);
  // The copy constructor has only shared the two pointers, so each one that is set is replaced by
  // a copy of its record; a null one stays null.
  if (commodityInfo_) made->commodityInfo_ = commodityInfo_->copy();
  if (rules_) made->rules_ = rules_->copy();
  return made;
}

std::string LiveActivityEXT::debugDescription() const {
  return activity_text::head("LiveActivityEXT", this) + ",preTime: " + shown(preTime_) + ",frequency: " +
         shown(frequency_) + ",stepSize: " + shown(stepSize_) +
         ",rules: " + (rules_ ? rules_->debugDescription() : "(null)") +
         ",commodityInfo: " + (commodityInfo_ ? commodityInfo_->debugDescription() : "(null)") + ",";
}
