/*
 * Sends the live page's requests through the shared DataCenter and turns the JSON replies into
 * records for the caller's callbacks. The public methods put together the parameters, and send
 * adds the address and the GET method. Reply handlers take out the part they need, convert it with
 * the helpers in the unnamed namespace and call the finish callback; several treat a reply without
 * that part as a failure. Service errors reach the caller's failure callback, and posting a
 * comment or an auction also shows them on screen. The comment page count is the one value a
 * handler writes back, through pageSink_.
 */
#include "src/live/LivePlayDetailModel.hpp"

#include <algorithm>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/UIAlertViewAddition.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/ReplyInteger.hpp"
#include "src/support/ZEVO_Log.hpp"

namespace {

// These numbers select a BPDateFormatter pattern, so a number and the pattern beside it have to
// change together.
constexpr unsigned long kServerTimeStyle = 0;  // "yyyy-MM-dd HH:mm:ss"
constexpr unsigned long kDayStyle = 3;         // "yyyyMMdd"
constexpr unsigned long kMomentStyle = 4;      // "yyyyMMddHHmmss"
constexpr double kDaySeconds = 86400;
constexpr int kTextHudMode = 5;

// The service base is read from the user defaults on each call, so a changed base applies from the
// next request on. Without a stored base only the "/Internet?" part and the group are left.
std::string url(const char* group) {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + group;
}

void send(const fnd::Json& params, const char* group, DataFinishedBlock finished, DataFailedBlock failed) {
  DataCenter::sharedDataCenter().requestDataWithParams(params, url(group), "GET", std::move(finished),
                                                       std::move(failed));
}

std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

// Reports a failure found on this side, in a reply that did arrive, as an error with code 0 and
// the given text. Handlers return right after it, so finish is not called as well.
void fail(const DataFailedBlock& failed, const char* text) {
  if (failed) failed(NSErrorBpExtension::errorWithCode(0, text));
}

// The data centre's error, unchanged.
DataFailedBlock passOn(DataFailedBlock failed) {
  return [failed = std::move(failed)](const std::optional<ServiceError>& error) {
    if (failed) failed(error);
  };
}

bool readFlag(const fnd::Json& d, const char* key) { return record::flag(d, key); }

// The reply kinds share one reader but differ in a few keys: the spelling of the live id, and
// which of productId and activityid is read.
enum class Programme { LiveInfo, Schedule, ScheduleArray };

// A live channel entry or one programme of a schedule, key by key.
std::shared_ptr<LiveMediaInfo> programmeWithDictionary(const fnd::Json& d, Programme kind) {
  auto made = std::make_shared<LiveMediaInfo>();
  // Anything but an object gives a blank record, not null, so a schedule keeps one entry for each
  // array element and its users can dereference them all.
  if (!d.is_object()) return made;
  made->setContentID(replyText(d, "contentId"));
  made->setTitle(replyText(d, "title"));
  // The key is case-sensitive: ScheduleArray reads "liveId", the two other kinds "liveid".
  made->setLiveId(replyText(d, kind == Programme::ScheduleArray ? "liveId" : "liveid"));
  made->setSynctime(replyText(d, "synctime"));
  made->setMessageName(replyText(d, "messagename"));
  made->setMessageId(replyText(d, "lmessageid"));
  made->setState(replyText(d, "state"));
  made->setIsEdit(readFlag(d, "isedit"));
  made->setIsPlay(readFlag(d, "isplay"));
  made->setIsRecord(readFlag(d, "isrecord"));
  const fnd::Json& duration = record::at(d, "duration");
  // The duration ends up as a text in every case: null becomes "(null)", and a value that
  // replyText gives nothing for is kept as its JSON form.
  made->setDuration(duration.is_null() ? std::string("(null)") : replyText(duration).value_or(duration.dump()));
  made->setStartTime(replyText(d, "starttime"));
  made->setEndTime(replyText(d, "endtime"));
  made->setPid(replyText(d, "pid"));
  if (kind == Programme::LiveInfo) made->setProductID(replyText(d, "productId"));
  made->setUpdateTime(replyText(d, "addtime"));
  if (kind != Programme::LiveInfo) made->setActivityid(replyText(d, "activityid"));
  return made;
}

// The programmes of a schedule reply; none when `info` is null (no schedule at all).
std::optional<std::vector<std::shared_ptr<LiveMediaInfo>>> schedule(const fnd::Json& reply, Programme kind) {
  const fnd::Json& info = record::at(reply, "info");
  // Only an `info` that is present and null means no schedule. {"info": null} gives none, which
  // callers report as a failure, while {} and {"info": []} both give an empty list, which counts
  // as success.
  if (reply.is_object() && reply.contains("info") && info.is_null()) return std::nullopt;
  std::vector<std::shared_ptr<LiveMediaInfo>> programmes;
  if (info.is_array())
    for (const auto& element : info) programmes.push_back(programmeWithDictionary(element, kind));
  return programmes;
}

// Fills more than LiveActivityInfo::setupWithDictionary does: the id, the server time, `ext` and
// the notice are set here too, and the timing methods depend on `ext`.
std::shared_ptr<LiveActivityInfo> activityWithDictionary(const fnd::Json& d) {
  auto activity = std::make_shared<LiveActivityInfo>();
  activity->setActivityId(replyText(d, "activityId"));
  activity->setName(replyText(d, "name"));
  activity->setDescriptionXG(replyText(d, "description"));
  activity->setStartTime(replyText(d, "startTime"));
  activity->setEndTime(replyText(d, "endTime"));
  activity->setServerTime(replyText(d, "serverTime"));
  const fnd::Json& ext = record::at(d, "ext");
  // An `ext` without a non-empty `rules` dictionary is dropped whole, its preTime included. The
  // activity then stays in state 0 and is not valid at any time.
  if (record::isDictionary(ext) && record::isDictionary(record::at(ext, "rules"))) {
    activity->setExt(LiveActivityEXT::moreInfoWithDictionary(
        ext, ActivityRules::moreInfoWithDictionary(record::at(ext, "rules")),
        CommodityInfo::moreInfoWithDictionary(record::at(ext, "commodityInfo"))));
  }
  const fnd::Json& notice = record::at(d, "notice");
  if (record::isDictionary(notice)) {
    auto made = std::make_shared<LiveActivityNotice>();
    made->setupWithDictionary(notice);
    activity->setNotice(std::move(made));
  }
  return activity;
}

// Earliest start first; an activity whose start cannot be read goes after every readable one,
// and those keep the reply's order among themselves.
void sortByStart(std::vector<std::shared_ptr<LiveActivityInfo>>& activities) {
  auto start = [](const std::shared_ptr<LiveActivityInfo>& a) {
    return a->startTime() ? BPDateFormatter::dateFromString(*a->startTime(), kServerTimeStyle) : std::nullopt;
  };
  std::vector<std::pair<std::optional<fnd::TimePoint>, std::shared_ptr<LiveActivityInfo>>> keyed;
  // Each start is parsed once here rather than at every comparison. std::move is only a cast, so
  // start(a) still sees the pointer whichever argument is evaluated first.
  for (auto& a : activities) keyed.emplace_back(start(a), std::move(a));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    // Two unreadable starts compare as equal, which keeps the ordering consistent as
    // std::stable_sort requires. Starts of none (A), 10:00 (B), none (C) and 09:00 (D) come out as
    // D, B, A, C.
    if (!x.first || !y.first) return x.first.has_value() && !y.first.has_value();
    return *x.first < *y.first;
  });
  activities.clear();
  for (auto& [date, a] : keyed) activities.push_back(std::move(a));
}

// The logged-in user's id, or none when nobody is logged in.
std::optional<std::string> loggedInUserID() {
  const DataCenter& center = DataCenter::sharedDataCenter();
  // Being logged in is not enough: the user record must be there too, as it is dereferenced on the
  // next line.
  if (!center.isLogin() || !center.userInfo()) return std::nullopt;
  return center.userInfo()->uid();
}

}  // namespace

LivePlayDetailModel::LivePlayDetailModel() {
  // Without an application delegate the launch date is not taken and allocDate_ keeps its initial
  // value.
  if (auto app = ZEVO_AppDelegate::sharedDelegate()) allocDate_ = app->launchDate();
}

// Day 0 is yesterday and 2 is tomorrow; any other value, such as 1, leaves the moment alone and
// means today. The day is counted from the device's clock, with no server offset.
std::string LivePlayDetailModel::scheduleDay(long dateType) {
  double moment = fnd::Clock::nowSeconds();
  if (dateType == 0) moment -= kDaySeconds;
  if (dateType == 2) moment += kDaySeconds;
  return BPDateFormatter::stringFromDate(fnd::fromSeconds(moment), kDayStyle);
}

void LivePlayDetailModel::requestLiveInfowithLiveId(const Text& liveId, LiveInfoBlock finish, DataFailedBlock faild) {
  // A missing live id is sent as an empty text, so the key is present in every request. The
  // failure callback is copied into both handlers, because a reply with no usable `info` fails
  // just as a service error does.
  send(fnd::Json{{"liveid", orEmpty(liveId)}}, kLiveInfoGroup,
       [finish, faild](const fnd::Json& reply) {
         const fnd::Json& info = record::at(reply, "info");
         if (!record::isDictionary(info)) return fail(faild, kNoScheduleText);
         if (finish) finish(programmeWithDictionary(info, Programme::LiveInfo));
       },
       passOn(faild));
}

void LivePlayDetailModel::requestProgramDataWithDateType(long dateType, const Text& liveId, LiveInfoBlock finish,
                                                         DataFailedBlock faild) {
  send(fnd::Json{{"date", scheduleDay(dateType)}, {"liveid", orEmpty(liveId)}}, kScheduleGroup,
       [finish, faild](const fnd::Json& reply) {
         auto programmes = schedule(reply, Programme::Schedule);
         if (!programmes) return fail(faild, kNoScheduleText);
         // The list travels inside an otherwise blank record, because LiveInfoBlock takes a single
         // LiveMediaInfo; callers read the programmes from its live list.
         auto container = std::make_shared<LiveMediaInfo>();
         container->setLiveList(std::move(*programmes));
         if (finish) finish(container);
       },
       passOn(faild));
}

void LivePlayDetailModel::requestNewProgramDataWithDateType(long dateType, const Text& liveId,
                                                            ProgrammesBlock finish, DataFailedBlock faild) {
  send(fnd::Json{{"date", scheduleDay(dateType)}, {"liveid", orEmpty(liveId)}}, kScheduleGroup,
       [finish, faild](const fnd::Json& reply) {
         // Sends the same request as requestProgramDataWithDateType, but reads the live id under
         // its other spelling and hands over the vector itself, with no container around it.
         auto programmes = schedule(reply, Programme::ScheduleArray);
         if (!programmes) return fail(faild, kNoScheduleText);
         for (const auto& p : *programmes) ZEVO_Log::DebugLog("activityid: " + p->activityid().value_or("(null)"));
         if (finish) finish(*programmes);
       },
       passOn(faild));
}

void LivePlayDetailModel::queryLiveProgrameInfoWithLiveID(const Text& liveID, LiveInfoBlock finished,
                                                          DataFailedBlock failed) {
  fnd::Json params = fnd::Json::object();
  // The two parameters go together: without a live id the request carries neither, and params
  // stays an empty object.
  if (liveID) {
    params["liveid"] = *liveID;
    params["livetime"] = BPDateFormatter::stringFromDate(fnd::Clock::now(), kMomentStyle);
  }
  send(params, kLiveProgramInfoGroup,
       [finished, failed](const fnd::Json& reply) {
         const fnd::Json& info = record::at(reply, "info");
         auto programme = std::make_shared<LiveMediaInfo>();
         if (info.is_object()) programme->setupWithDictionary(info);
         // An activity id is what makes this reply a success. A programme with a title but no
         // activityid is reported as a failure, and so is an `info` that is not an object, since
         // the record is then still blank.
         if (!record::nonEmpty(programme->activityid())) return fail(failed, kNoActivityText);
         if (finished) finished(programme);
       },
       passOn(failed));
}

void LivePlayDetailModel::fetchCommentsByRId(const Text& rid, const Text& /*productId*/, std::uint32_t page,
                                             std::uint32_t /*commentType*/, CommentsBlock finish,
                                             DataFailedBlock faild) {
  const fnd::Json params = {{"plat", "32"},
                            {"rid", orEmpty(rid)},
                            {"commentType", "1"},
                            {"psize", "20"},
                            {"page", std::to_string(page)}};
  // The page count goes to this model's totalPage when the model is still there.
  auto pages = pageSink_;
  // The reply handler captures finish and pages by value and does not use `this`, so keep model
  // members out of it.
  send(params, kCommentListGroup,
       [finish, pages](const fnd::Json& reply) {
         const fnd::Json& list = record::at(reply, "commentList");
         // The total is read wide and then clamped, so that a value out of range does not wrap: -1
         // becomes 0 and 5000000000 becomes 4294967295. It is stored before finish runs, so the
         // callback can already use the new page count.
         const long long total = ReplyInteger::orZero(record::at(list, "pagetotal"));
         *pages = static_cast<std::uint32_t>(std::clamp<long long>(total, 0, UINT32_MAX));
         std::vector<std::shared_ptr<CommentInfo>> comments;
         const fnd::Json& data = record::at(list, "data");
         if (data.is_array()) {
           // The user is looked up when the reply arrives, once for the whole list, so a login or
           // logout during the request is taken into account. Elements that give no comment are
           // left out, and the list can be shorter than the page size of 20.
           const auto uid = loggedInUserID();
           for (const auto& element : data)
             if (auto comment = CommentInfo::infoWithListComment(element, uid)) comments.push_back(std::move(comment));
         }
         if (finish) finish(comments);
       },
       passOn(faild));
}

void LivePlayDetailModel::addCommentsByRId(const Text& rid, const Text& productId, const Text& rname,
                                           const Text& commentText, CommentBlock finish, DataFailedBlock faild) {
  const fnd::Json params = {{"plat", "32"},          {"rid", orEmpty(rid)},
                            {"comment", orEmpty(commentText)}, {"rname", orEmpty(rname)},
                            {"productId", orEmpty(productId)}, {"commentType", "1"}};
  send(params, kAddCommentGroup,
       [finish](const fnd::Json& reply) {
         auto comment = CommentInfo::infoWithPostedComment(record::at(reply, "info"));
         // An accepted post whose reply holds no readable comment still counts as success; finish
         // then gets a blank record instead of null.
         if (!comment) comment = std::make_shared<CommentInfo>();
         if (finish) finish(comment);
       },
       [faild](const std::optional<ServiceError>& error) {
         // The caller hears of the failure before the message is shown. When no error record came,
         // the callback still runs but nothing appears on screen.
         if (faild) faild(error);
         // The service's own words, not the whole error record.
         if (error) ZEVOAlertView::showZVHudWithBody(error->localizedDescription, kTextHudMode, kCommentFailureSeconds);
       });
}

void LivePlayDetailModel::getActivityMessage(const Text& activityIds, ActivitiesBlock finish, DataFailedBlock faild) {
  send(fnd::Json{{"activityIds", orEmpty(activityIds)}, {"needExt", "1"}}, kActivityGroup,
       [finish, faild](const fnd::Json& reply) {
         const fnd::Json& info = record::at(reply, "info");
         // An `info` that does not pass as an array is a failure, reported with the no-sale text.
         if (!record::isArray(info)) return fail(faild, kNoSaleText);
         std::vector<std::shared_ptr<LiveActivityInfo>> activities;
         for (const auto& element : info) {
           // Elements that are not objects are left out here, unlike in a schedule, where they
           // become blank records.
           if (!element.is_object()) continue;
           auto activity = activityWithDictionary(element);
           ZEVO_Log::DebugLog(activity->debugDescription());
           activities.push_back(std::move(activity));
         }
         // Sorting comes before finish, so callers can take the first element as the earliest
         // readable start.
         sortByStart(activities);
         if (finish) finish(activities);
       },
       passOn(faild));
}

void LivePlayDetailModel::AddAuction(const Text& activityId, const Text& commodityId, const Text& commodityName,
                                     const Text& couponCode, const Text& couponAmount, const Text& auctionFee,
                                     const Text& scopeCode, DataFinishedBlock finish, DataFailedBlock faild) {
  // The coupon code goes out twice, as couponCode and as recordid. The auction time is the
  // device's own clock at the moment of sending, not corrected by a server offset.
  const fnd::Json params = {{"activityId", orEmpty(activityId)},
                            {"commodityId", orEmpty(commodityId)},
                            {"commodityName", orEmpty(commodityName)},
                            {"couponCode", orEmpty(couponCode)},
                            {"couponAmount", orEmpty(couponAmount)},
                            {"auctiontime", BPDateFormatter::stringFromDate(fnd::Clock::now(), kMomentStyle)},
                            {"auctionFee", orEmpty(auctionFee)},
                            {"clienttype", "1"},
                            {"scopeCode", orEmpty(scopeCode)},
                            {"recordid", orEmpty(couponCode)},
                            {"f", "auction"}};
  send(params, kAuctionGroup,
       [finish](const fnd::Json& reply) {
         // The reply is passed on as raw JSON without a look inside, so finish running means only
         // that an answer came; the caller has to read the outcome from it.
         if (finish) finish(reply);
       },
       [faild](const std::optional<ServiceError>& error) {
         if (faild) faild(error);
         // The service's message is used as the alert's title and the body stays empty.
         if (error) UIAlertViewAddition::showAlertViewWithTitle(error->localizedDescription, "");
       });
}

void LivePlayDetailModel::queryWinningUser(const std::any& /*unused*/, WinnersBlock finish, DataFailedBlock faild) {
  send(fnd::Json{{"date", BPDateFormatter::stringFromDate(fnd::Clock::now(), kDayStyle)}}, kWinnersGroup,
       [finish, faild](const fnd::Json& reply) {
         // The winners lie two levels down, under `info` and then winningUserInfo.
         const fnd::Json& winners = record::at(record::at(reply, "info"), "winningUserInfo");
         // Only the type is tested, so an empty array is a success with no winners. The entries
         // are handed over as raw JSON and not turned into records.
         if (!winners.is_array()) return fail(faild, kNoDataText);
         if (finish) finish(winners);
       },
       passOn(faild));
}
