#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaInfo;

// The client of the service's play history: records a play (programme, episode, position),
// lists the history page by page with on-demand programmes and live channels merged, and
// deletes one entry or the whole history. Blocks run on the main thread; an empty block is
// skipped.
class HistoryModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using RecordList = std::vector<std::shared_ptr<MediaInfo>>;
  using DoneBlock = std::function<void()>;
  using ListBlock = std::function<void(const RecordList& records)>;

  static constexpr const char* kAddFunction = "addplayed_v2";
  static constexpr const char* kListFunction = "playedlist_v2";
  static constexpr const char* kDeleteFunction = "delplayed_v2";
  static constexpr const char* kListAttrs =
      "description,himgM7,categoryId,contentId,productId,length,playedtime,shortcut";
  static constexpr const char* kDeletedOneText = "删除播放历史成功!";
  static constexpr const char* kDeletedAllText = "删除所有播放历史成功!";

  // Records a play: the content type of the play type (0 → "3", 2 → "2", else "1"), the
  // episode index and the position in seconds (below 1 sent as 1). For no content id it sends
  // nothing and calls neither block.
  void addHistoryToServerWithContentId(const Text& contentId, long type, unsigned index, long playedTime,
                                       DoneBlock finish, DataFailedBlock failed);
  // One page (from 1, forty entries) of one content type, in reply order: MediaInfo records for
  // content type 1, LiveMediaInfo records otherwise. A failure also shows the error's toast.
  void getSingeTypeHistoryListByPage(int page, int contentType, ListBlock finish, DataFailedBlock faild);
  // The history as the list shows it: the on-demand page, then (once, until zhiboF5 is
  // cleared) the live page. A failure of one part delivers the other; only both failing reach
  // `faild`, with the second error.
  void getHistoryListByPage(int page, ListBlock finish, DataFailedBlock faild);
  // Deletes the entry under all three content types (three calls, in order). When all three
  // succeeded `finish` runs and a HUD says so; otherwise `failed` runs once, with the first
  // error and its toast. For no id it sends nothing and calls neither block.
  void deleSingleHistoryItemWithContentId(const Text& contentId, DoneBlock finish, DataFailedBlock failed);
  // One delete of the given ids under content type "1"; the empty text deletes everything.
  void deleItemsWithContentIdS(const Text& contentIds, DoneBlock finish, DataFailedBlock failed);
  void deleAllHistoryItemsfinish(DoneBlock finish, DataFailedBlock failed);

  // The list the last merge delivered from both parts.
  const RecordList& dataArray() const { return state_->dataArray; }
  // Set once a merge has had the live part; further merges then deliver on-demand entries only.
  bool zhiboF5() const { return state_->zhiboF5; }
  void setZhiboF5(bool flag) { state_->zhiboF5 = flag; }

 private:
  // Shared with a running merge, which may outlive the model.
  struct MergeState {
    RecordList dataArray;
    bool zhiboF5 = false;
  };
  std::shared_ptr<MergeState> state_ = std::make_shared<MergeState>();
};
