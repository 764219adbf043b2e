/*
 * Holds one activity's texts and works out from them where the auction stands at the server's
 * present time. Set-up fills the texts, while `ext` and the notice come in through setters. The
 * timing methods go through stateWithTimeOffset, which first has readDates turn the texts into
 * cached dates, and the two interval methods then rely on the dates that the state proves are
 * there. The validity check stands apart and passes the texts straight to NSDateAddition.
 */
#include "src/live/LiveActivityInfo.hpp"

#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/NSDateAddition.hpp"
#include "src/support/ZEVO_Log.hpp"

using activity_text::shown;

namespace {

constexpr unsigned long kActivityTimeStyle = 0;  // "yyyy-MM-dd HH:mm:ss"

// An empty date means not read yet or not readable, so a failed read is tried again on the next
// call. A date already held stays, even if its text is set anew afterwards.
void readOnce(std::optional<fnd::TimePoint>& date, const std::optional<std::string>& text) {
  if (!date && text) date = BPDateFormatter::dateFromString(*text, kActivityTimeStyle);
}

// Seconds from `date` to the server's now.
double since(fnd::TimePoint date, double timeOffset) {
  return fnd::Clock::nowSeconds() + timeOffset - fnd::toSeconds(date);
}

}  // namespace

std::shared_ptr<LiveActivityInfo> LiveActivityInfo::moreInfoWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto info = std::make_shared<LiveActivityInfo>();
  info->setupWithDictionary(dictionary);
  return info;
}

void LiveActivityInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  name_ = replyText(d, "name");
  descriptionXG_ = replyText(d, "description");
  startTime_ = replyText(d, "startTime");
  endTime_ = replyText(d, "endTime");
  ZEVO_Log::DebugLog("[ext] --  " + record::at(d, "ext").dump());
}

std::shared_ptr<LiveActivityInfo> LiveActivityInfo::copy() const {
  auto made = std::make_shared<LiveActivityInfo>(*this);
  // The copy constructor brings the cached dates along, so they are cleared here; otherwise a text
  // changed on the copy would be ignored by its timing.
  made->preDate_.reset();
  made->startDate_.reset();
  made->endDate_.reset();
  if (ext_) made->ext_ = ext_->copy();
  if (notice_) made->notice_ = notice_->copy();
  return made;
}

std::string LiveActivityInfo::debugDescription() const {
  return activity_text::head("LiveActivityInfo", this) + ",name: " + shown(name_) + ",description: " +
         shown(descriptionXG_) + ",startTime: " + shown(startTime_) + ",endTime: " + shown(endTime_) +
         ",ext:" + (ext_ ? ext_->debugDescription() : "(null)") +
         ",notice: " + (notice_ ? notice_->description() : "(null)");
}

bool LiveActivityInfo::isValidWithTimeOffset(double timeOffset) const {
  if (!ext_ || !ext_->preTime() || ext_->preTime()->empty()) return false;
  return NSDateAddition::isValidDateRangeFromDateStr(*ext_->preTime(), endTime_.value_or(""), timeOffset);
}

void LiveActivityInfo::readDates() const {
  if (ext_) readOnce(preDate_, ext_->preTime());
  readOnce(startDate_, startTime_);
  readOnce(endDate_, endTime_);
}

long LiveActivityInfo::stateWithTimeOffset(double timeOffset) const {
  readDates();
  // The tests run in time order and each needs only its own date. With pre-time 10:00:00, start
  // 10:05:00 and end 10:10:00, 10:05:00 gives a difference of 0 and so Announced, one second later
  // gives Bidding, and 10:10:01 gives Ended.
  if (!preDate_ || since(*preDate_, timeOffset) <= 0) return NotAnnounced;
  if (!startDate_) return NotAnnounced;
  if (since(*startDate_, timeOffset) <= 0) return Announced;
  if (!endDate_) return NotAnnounced;
  return since(*endDate_, timeOffset) <= 0 ? Bidding : Ended;
}

double LiveActivityInfo::startTimeIntervalWithTimeOffset(double timeOffset) const {
  const long state = stateWithTimeOffset(timeOffset);
  if (state != Announced && state != Bidding) return 0;
  // Both states let through above are reached only with a start date held, so the dereference
  // needs no test of its own.
  return since(*startDate_, timeOffset);
}

double LiveActivityInfo::endTimeIntervalWithTimeOffset(double timeOffset) const {
  switch (stateWithTimeOffset(timeOffset)) {
    case Bidding:
      // The sign is turned to make a countdown: four minutes before the end, since gives -240 and
      // the result is 240.
      return -since(*endDate_, timeOffset);
    case Announced:
      return -since(*startDate_, timeOffset);
    default:
      return 0;
  }
}
