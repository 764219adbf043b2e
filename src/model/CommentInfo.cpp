/*
 * Makes comment records from server elements or from text the user has just entered.
 * infoWithElement copies the raw fields, and the list and posted variants build on it, then
 * replace the server's time with text for display. An element that is not an object gives null,
 * which both variants pass on. outgoingComment needs no element and stamps the present time.
 */
#include "src/model/CommentInfo.hpp"

#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/DateFormatter.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

using record::serverTime;

constexpr unsigned long kDayStyle = 1;

std::string clockTime(fnd::TimePoint moment) {
  return DateFormatter("HH:mm:ss").stringFromDate(moment);
}

unsigned long count(const fnd::Json& d, std::string_view key) {
  return static_cast<unsigned long>(record::integer(d, key));
}

}  // namespace

std::shared_ptr<CommentInfo> CommentInfo::infoWithElement(const fnd::Json& d) {
  if (!d.is_object()) return nullptr;
  auto info = std::make_shared<CommentInfo>();
  info->checkState_ = count(d, "checkState");
  info->isEditor_ = count(d, "isEditor");
  info->isTop_ = count(d, "isTop");
  info->level_ = count(d, "level");
  info->commentText_ = replyText(d, "comment");
  info->createTime_ = replyText(d, "createTime");
  info->userID_ = replyText(d, "userID");
  info->userArea_ = replyText(d, "userArea");
  info->userIP_ = replyText(d, "userIP");
  info->userName_ = replyText(d, "userName");
  info->parentId_ = replyText(d, "parentID");
  return info;
}

std::shared_ptr<CommentInfo> CommentInfo::infoWithListComment(const fnd::Json& element,
                                                              const Text& loggedInUserID) {
  auto info = infoWithElement(element);
  if (!info) return nullptr;
  // Parse before createTime_ is overwritten below, since the field serves as both source and
  // result. A time that can't be parsed ends as none.
  auto created = serverTime(info->createTime_);
  if (!created) {
    info->createTime_.reset();
  } else if (NSDateAddition::isSameDayCompareDate(*created, fnd::Clock::now())) {
    info->createTime_ = clockTime(*created);
  } else {
    info->createTime_ = BPDateFormatter::stringFromDate(*created, kDayStyle);
  }
  // Both ids must be present, so a missing id on each side doesn't count as a match. Otherwise
  // commentType_ keeps its default.
  if (info->userID_ && loggedInUserID && *info->userID_ == *loggedInUserID) info->commentType_ = 0;
  return info;
}

std::shared_ptr<CommentInfo> CommentInfo::infoWithPostedComment(const fnd::Json& element) {
  auto info = infoWithElement(element);
  if (!info) return nullptr;
  auto created = serverTime(info->createTime_);
  info->createTime_ = created ? std::optional(clockTime(*created)) : std::nullopt;
  return info;
}

std::shared_ptr<CommentInfo> CommentInfo::outgoingComment(const std::string& text, bool isLogin,
                                                          const Text& nickname) {
  auto info = std::make_shared<CommentInfo>();
  info->commentText_ = text;
  // Type 0 marks the user's own comment, as in infoWithListComment; without a login the given
  // nickname is ignored.
  if (isLogin) {
    info->commentType_ = 0;
    info->userName_ = nickname;
  } else {
    info->commentType_ = 1;
    info->userName_ = "游客";
  }
  info->createTime_ = clockTime(fnd::Clock::now());
  return info;
}
