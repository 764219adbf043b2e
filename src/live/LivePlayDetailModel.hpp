#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

class CommentInfo;
class LiveActivityInfo;
class LiveMediaInfo;

// The request model behind a live programme's detail screen and the comment lists of every
// detail screen: the channel's live entry, a day's schedule, the programme with its activity,
// comments, live-show activities, a bid and the day's winners. Every request is a GET through
// the data centre to "<ZEVO4G>/Internet?<group>"; each calls at most one of its blocks, on the
// main thread, with the data centre's error unchanged on failure. Apart from totalPage it
// keeps nothing between requests; a screen or view that lists comments uses a model of its own.
class LivePlayDetailModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using LiveInfoBlock = std::function<void(const std::shared_ptr<LiveMediaInfo>& info)>;
  using ProgrammesBlock = std::function<void(const std::vector<std::shared_ptr<LiveMediaInfo>>& programmes)>;
  using CommentsBlock = std::function<void(const std::vector<std::shared_ptr<CommentInfo>>& comments)>;
  using CommentBlock = std::function<void(const std::shared_ptr<CommentInfo>& comment)>;
  using ActivitiesBlock = std::function<void(const std::vector<std::shared_ptr<LiveActivityInfo>>& activities)>;
  using WinnersBlock = std::function<void(const fnd::Json& winners)>;

  static constexpr const char* kLiveInfoGroup = "ac=program&f=liveInfo&";
  static constexpr const char* kScheduleGroup = "ac=program&f=schedule&";
  static constexpr const char* kLiveProgramInfoGroup = "ac=program&f=liveProgramInfo";
  static constexpr const char* kCommentListGroup = "ac=comment&f=getCommentList_v2&";
  static constexpr const char* kAddCommentGroup = "ac=comment&f=addComment_v2&";
  static constexpr const char* kActivityGroup = "ac=liveActivity&f=queryActivityInfo&";
  static constexpr const char* kAuctionGroup = "ac=liveActivity&";
  static constexpr const char* kWinnersGroup = "ac=liveActivity&f=queryWinningUser&";
  static constexpr const char* kNoScheduleText = "无节目单";
  static constexpr const char* kNoActivityText = "无活动信息";
  static constexpr const char* kNoSaleText = "无抢购活动";
  static constexpr const char* kNoDataText = "无数据";
  static constexpr double kCommentFailureSeconds = 1.0;

  // allocDate is the application's launch time, when there is a running application.
  LivePlayDetailModel();

  // The channel's live entry; an `info` that is not a non-empty dictionary fails with code 0
  // "无节目单".
  void requestLiveInfowithLiveId(const Text& liveId, LiveInfoBlock finish, DataFailedBlock faild);
  // A day's programmes in the `liveList` of a fresh container record. Date type 0 is yesterday,
  // 2 tomorrow, any other today ("yyyyMMdd", device time zone). An `info` of null fails with
  // code 0 "无节目单"; a missing `info`, or one that is not a list, gives an empty list.
  void requestProgramDataWithDateType(long dateType, const Text& liveId, LiveInfoBlock finish,
                                      DataFailedBlock faild);
  // The same request, delivering the list itself (programme ids read from `liveId`).
  void requestNewProgramDataWithDateType(long dateType, const Text& liveId, ProgrammesBlock finish,
                                         DataFailedBlock faild);
  // The channel's programme on air that carries a flash-sale activity: sends `liveid` and
  // `livetime` (now as "yyyyMMddHHmmss" in the device's zone); without a live id neither is sent.
  // The reply's `info` becomes one record; a record without an activity id (or no `info`)
  // fails with code 0 "无活动信息".
  void queryLiveProgrameInfoWithLiveID(const Text& liveID, LiveInfoBlock finished, DataFailedBlock failed);
  // One page (from 1) of 20 comments of a resource, in the reply's order; totalPage is set
  // before the block runs (0 without `commentList`). The product id and comment type are not
  // sent: the comment type is always "1".
  void fetchCommentsByRId(const Text& rid, const Text& productId, std::uint32_t page, std::uint32_t commentType,
                          CommentsBlock finish, DataFailedBlock faild);
  // Posts a comment; the block gets the stored comment, timed "HH:mm:ss". On failure the failed
  // block runs, then the error's own text shows in a text HUD for 1.0 s.
  void addCommentsByRId(const Text& rid, const Text& productId, const Text& rname, const Text& commentText,
                        CommentBlock finish, DataFailedBlock faild);
  // The live-show activities of the ids, by start time, earliest first; those whose start
  // cannot be read come last, in reply order. An `info` that is not a non-empty list fails with
  // code 0 "无抢购活动".
  void getActivityMessage(const Text& activityIds, ActivitiesBlock finish, DataFailedBlock faild);
  // A bid in fen (a whole number as text) at the device's time; the block gets the whole reply.
  // On failure the failed block runs, then an alert titled with the error's text opens.
  void AddAuction(const Text& activityId, const Text& commodityId, const Text& commodityName,
                  const Text& couponCode, const Text& couponAmount, const Text& auctionFee, const Text& scopeCode,
                  DataFinishedBlock finish, DataFailedBlock faild);
  // Today's winners: the reply's `info.winningUserInfo` list as it stands. A reply without
  // such a list fails with code 0 "无数据".
  void queryWinningUser(const std::any& unused, WinnersBlock finish, DataFailedBlock faild);

  const std::optional<fnd::TimePoint>& allocDate() const { return allocDate_; }
  void setAllocDate(std::optional<fnd::TimePoint> v) { allocDate_ = v; }
  // The page count of the last comment list received.
  std::uint32_t totalPage() const { return *pageSink_; }
  void setTotalPage(std::uint32_t v) { *pageSink_ = v; }
  // Kept for callers; no request reads or writes it.
  std::uint32_t currentPage() const { return currentPage_; }
  void setCurrentPage(std::uint32_t v) { currentPage_ = v; }

  // The day that a schedule's date type names, as "yyyyMMdd".
  static std::string scheduleDay(long dateType);

 private:
  std::optional<fnd::TimePoint> allocDate_;
  // totalPage, shared with the comment requests in flight so that a reply arriving after the
  // model is gone writes nowhere harmful.
  std::shared_ptr<std::uint32_t> pageSink_ = std::make_shared<std::uint32_t>(0);
  std::uint32_t currentPage_ = 0;
};
