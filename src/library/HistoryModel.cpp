/*
 * Adds, lists and deletes play history through library_request and turns list entries into
 * MediaInfo or LiveMediaInfo records. A merged page asks for content type 1 and then, unless the
 * live part was already asked for, type 3. The merges share state_: zhiboF5 records that the live
 * part was requested and dataArray holds the last merged list. Blocks copy the pointer to this
 * state, so a merge can finish after the model is gone. Listing and deleting show a toast on
 * failure, while adding only reports to the caller.
 */
#include "src/library/HistoryModel.hpp"

#include <algorithm>

#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/library/LibraryRequest.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

constexpr double kHistoryHudSeconds = 1.0;

// Content type 1 makes a plain record with a content id. Any other type makes a live record, in
// which the entry's contentId fills both the live id and the free-live id.
std::shared_ptr<MediaInfo> historyRecord(const fnd::Json& entry, int contentType) {
  using library_request::text;
  std::shared_ptr<MediaInfo> made;
  if (contentType == 1) {
    made = std::make_shared<MediaInfo>();
    made->setContentID(text(entry, "contentId"));
  } else {
    auto live = std::make_shared<LiveMediaInfo>();
    live->setLiveId(text(entry, "contentId"));
    live->setFreeliveId(text(entry, "contentId"));
    made = live;
  }
  made->setPic_url(text(entry, "himgM7"));
  made->setProductID(text(entry, "productId"));
  made->setTitle(text(entry, "title"));
  made->setDiscription(text(entry, "description"));
  made->setAspect(text(entry, "aspect"));
  made->setDuration(text(entry, "length"));
  made->setTime(static_cast<long>(ReplyInteger::orZero(record::at(entry, "time"))));
  const long long played = ReplyInteger::orZero(record::at(entry, "playedtime"));
  // The sign is tested before the cast, since -5 turned into an unsigned long would become a huge
  // played time; it is stored as 0 instead.
  made->setPlayedTime(played > 0 ? static_cast<unsigned long>(played) : 0);
  made->setPtype(contentType == 1 ? 1 : 0);
  return made;
}

// Wraps a failure block so that the caller hears of the error first and the toast follows. The
// toast also comes when the block is empty.
DataFailedBlock failedWithToast(DataFailedBlock failed) {
  return [failed = std::move(failed)](const std::optional<ServiceError>& error) {
    if (failed) failed(error);
    NSErrorBpExtension::makeToast(error);
  };
}

}  // namespace

void HistoryModel::addHistoryToServerWithContentId(const Text& contentId, long type, unsigned index,
                                                   long playedTime, DoneBlock finish,
                                                   DataFailedBlock failed) {
  if (!contentId) return;
  // The played time is sent as at least 1: both 0 and -3 go out as "1", while 90 stays "90".
  library_request::send(
      {{"f", kAddFunction},
       {"contentId", *contentId},
       {"pcode", "4"},
       {"plat", "32"},
       {"contentType", library_request::contentTypeOfPlayType(type)},
       {"playedtime", std::to_string(std::max(playedTime, 1L))},
       {"indexid", std::to_string(index)}},
      [finish = std::move(finish)](const fnd::Json&) {
        if (finish) finish();
      },
      std::move(failed));
}

void HistoryModel::getSingeTypeHistoryListByPage(int page, int contentType, ListBlock finish,
                                                 DataFailedBlock faild) {
  library_request::send(
      {{"f", kListFunction},
       {"pcode", "4"},
       {"plat", "32"},
       {"contentType", std::to_string(contentType)},
       {"ptype", "2"},
       {"pno", std::to_string(page)},
       {"psize", "40"},
       {"otherAttrs", kListAttrs}},
      [contentType, finish = std::move(finish)](const fnd::Json& reply) {
        RecordList records;
        const fnd::Json& info = record::at(reply, "info");
        // When info is not an array the caller gets an empty list through finish, not a failure.
        if (info.is_array())
          for (const auto& entry : info) records.push_back(historyRecord(entry, contentType));
        if (finish) finish(records);
      },
      failedWithToast(std::move(faild)));
}

void HistoryModel::getHistoryListByPage(int page, ListBlock finish, DataFailedBlock faild) {
  // Whether the live part was had is read when the merge starts: a merge begun after the flag
  // was cleared fetches the live part even when an earlier merge sets the flag meanwhile.
  const bool liveFetched = state_->zhiboF5;
  getSingeTypeHistoryListByPage(
      page, 1,
      [state = state_, liveFetched, page, finish](const RecordList& onDemand) {
        // The live part was asked for before this merge began, so the page consists of on-demand
        // records only and dataArray is left as it was.
        if (liveFetched) {
          if (finish) finish(onDemand);
          return;
        }
        // Set before the live request goes out, so a merge begun while that request runs does not
        // ask for the live part again. A failure of the live request leaves the flag set.
        state->zhiboF5 = true;
        HistoryModel().getSingeTypeHistoryListByPage(
            page, 3,
            [state, onDemand, finish](const RecordList& live) {
              // The assignment replaces the earlier list instead of adding to it: 30 on-demand and
              // 5 live records leave 35, the live ones last, whatever was there before.
              state->dataArray = onDemand;
              state->dataArray.insert(state->dataArray.end(), live.begin(), live.end());
              if (finish) finish(state->dataArray);
            },
            [state, onDemand, finish](const std::optional<ServiceError>&) {
              // The failed live part is reported as success with the on-demand records alone; the
              // user learns of it through the toast of the single-type call.
              state->dataArray = onDemand;
              if (finish) finish(state->dataArray);
            });
      },
      [page, finish, faild](const std::optional<ServiceError>&) {
        // With the on-demand part lost, the live records go straight to the caller. Neither the
        // flag nor dataArray changes on this path, so the next merge may still fetch the live
        // part. faild runs only if this second request fails too.
        HistoryModel().getSingeTypeHistoryListByPage(
            page, 3,
            [finish](const RecordList& live) {
              if (finish) finish(live);
            },
            faild);
      });
}

void HistoryModel::deleSingleHistoryItemWithContentId(const Text& contentId, DoneBlock finish,
                                                      DataFailedBlock failed) {
  if (!contentId) return;
  // The shared send covers every content type, and the notice appears once, after the caller's own
  // block has run.
  library_request::sendForEveryContentType(
      {{"f", kDeleteFunction}, {"contentIds", *contentId}, {"pcode", "4"}},
      [finish = std::move(finish)] {
        if (finish) finish();
        ZEVOAlertView::showZVHudWithBody(kDeletedOneText, 5, kHistoryHudSeconds);
      },
      failedWithToast(std::move(failed)));
}

void HistoryModel::deleItemsWithContentIdS(const Text& contentIds, DoneBlock finish, DataFailedBlock failed) {
  if (!contentIds) return;
  // Unlike the single delete, this is one request, under content type 1 only.
  library_request::send(
      {{"f", kDeleteFunction}, {"contentIds", *contentIds}, {"pcode", "4"}, {"contentType", "1"}},
      [finish = std::move(finish)](const fnd::Json&) {
        if (finish) finish();
        ZEVOAlertView::showZVHudWithBody(kDeletedAllText, 5, kHistoryHudSeconds);
      },
      failedWithToast(std::move(failed)));
}

void HistoryModel::deleAllHistoryItemsfinish(DoneBlock finish, DataFailedBlock failed) {
  // The empty id list passes the check for an absent one, so a request is sent, and success shows
  // the same notice as for a list of ids.
  deleItemsWithContentIdS(std::string(), std::move(finish), std::move(failed));
}
