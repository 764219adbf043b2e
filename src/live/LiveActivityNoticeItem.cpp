/*
 * Reads one announcement, completes its cover address and tells whether its time window is open.
 * The cover is completed once, during set-up, with the image base stored at that moment; setCover
 * takes a text as it stands.
 */
#include "src/live/LiveActivityNoticeItem.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/NSDateAddition.hpp"

using activity_text::shown;

void LiveActivityNoticeItem::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  title_ = replyText(d, "title");
  descriptionText_ = replyText(d, "description");
  activityId_ = replyText(d, "activityid");
  cover_ = replyText(d, "cover");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The text "a/b.png" gets the base in front, and stays "a/b.png" when no base is stored.
  if (cover_ && cover_->rfind("http", 0) != 0)
    cover_ = fnd::UserDefaults::standard().string("ZEVO4G_img").value_or("") + *cover_;
  startTime_ = replyText(d, "startTime");
  endTime_ = replyText(d, "endTime");
}

bool LiveActivityNoticeItem::isValidWithTimeOffset(double timeOffset) const {
  return NSDateAddition::isValidDateRangeFromDateStr(startTime_.value_or(""), endTime_.value_or(""), timeOffset);
}

std::string LiveActivityNoticeItem::description() const {
  return "title: " + shown(title_) + ", description: " + shown(descriptionText_) + ", activityId: " +
         shown(activityId_) + ", cover: " + shown(cover_) + ", startTime: " + shown(startTime_) +
         ", endTime: " + shown(endTime_);
}
