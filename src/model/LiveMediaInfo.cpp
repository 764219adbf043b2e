/*
 * Fills live records from a service dictionary or from another live record. Setup lets MediaInfo
 * read the item keys first and then reads the live keys over them, trying two spellings where the
 * service uses both. The copy takes a chosen set of fields, so a field added to the class reaches
 * copies only when it is added there too.
 */
#include "src/model/LiveMediaInfo.hpp"

#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

namespace {

// The first spelling that holds a text, else the second.
std::optional<std::string> eitherText(const fnd::Json& d, std::string_view first, std::string_view second) {
  auto text = record::string(d, first);
  return text ? text : record::string(d, second);
}

// The activity list arrives as JSON inside a text; a text that is not JSON gives none.
fnd::Json activityList(const fnd::Json& d) {
  auto text = record::string(d, "aclist");
  if (!text) return nullptr;
  // A failed parse ends as an empty Json value, so a malformed list does not stop the rest of the
  // record from being read.
  auto parsed = fnd::json::parse(*text);
  return parsed ? std::move(*parsed) : fnd::Json();
}

}  // namespace

std::shared_ptr<LiveMediaInfo> LiveMediaInfo::initWithOtherLiveMediaInfo(
    const std::shared_ptr<LiveMediaInfo>& other) {
  auto info = std::make_shared<LiveMediaInfo>();
  // With no source the caller still gets a fresh record, never null.
  if (!other) return info;
  info->setContentID(other->contentID());
  info->setTitle(other->title());
  info->setLiveId(other->liveId());
  info->synctime_ = other->synctime_;
  info->messageName_ = other->messageName_;
  info->messageId_ = other->messageId_;
  info->state_ = other->state_;
  info->isEdit_ = other->isEdit_;
  info->isPlay_ = other->isPlay_;
  info->isRecord_ = other->isRecord_;
  info->setDuration(other->duration());
  info->setStartTime(other->startTime());
  info->setEndTime(other->endTime());
  info->pid_ = other->pid_;
  info->freeliveId_ = other->freeliveId_;
  info->setUpdateTime(other->updateTime());
  info->setProductID(other->productID());
  info->setPic_url(other->pic_url());
  info->setCover(other->cover());
  return info;
}

void LiveMediaInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  // This must run before the live keys: the base reads only "liveId", and running it later would
  // wipe an id found under "liveid".
  MediaInfo::setupWithDictionary(d);
  setLiveId(eitherText(d, "liveId", "liveid"));
  synctime_ = record::string(d, "synctime");
  messageName_ = record::string(d, "messagename");
  messageId_ = record::string(d, "lmessageid");
  state_ = record::string(d, "state");
  isEdit_ = record::flag(d, "isedit");
  isPlay_ = record::flag(d, "isplay");
  isRecord_ = record::flag(d, "isrecord");
  setDuration(replyText(d, "duration"));
  // With "starttime" = "08:00" and "startTime" = "09:00" the record keeps "08:00"; for the live id
  // above, the camel-case key wins instead.
  setStartTime(eitherText(d, "starttime", "startTime"));
  setEndTime(eitherText(d, "endtime", "endTime"));
  pid_ = record::string(d, "pid");
  setUpdateTime(record::string(d, "addtime"));
  activityid_ = record::string(d, "activityid");
  freeliveId_ = record::string(d, "freeLiveId");
  status_ = record::integer(d, "status");
  activityVersion_ = record::integer(d, "activityVersion");
  acList_ = activityList(d);
  serverTime_ = record::string(d, "serverTime");
}
