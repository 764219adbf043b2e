#pragma once

#include <memory>
#include <vector>

#include "src/model/MediaInfo.hpp"

// A live channel or one programme of it, in the older list family. Times stay text as the
// service sends them.
class LiveMediaInfo : public MediaInfo {
 public:
  LiveMediaInfo() = default;

  // A new record carrying the ids, titles, flags, times and pictures of another one; every
  // other field as a fresh record has it.
  static std::shared_ptr<LiveMediaInfo> initWithOtherLiveMediaInfo(
      const std::shared_ptr<LiveMediaInfo>& other);

  // The item keys first, then the live keys; the lower-case spellings of the times win here.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  const Text& serverTime() const { return serverTime_; }
  void setServerTime(Text v) { serverTime_ = std::move(v); }
  const Text& freeliveId() const { return freeliveId_; }
  void setFreeliveId(Text v) { freeliveId_ = std::move(v); }
  const Text& liveCategory() const { return liveCategory_; }
  void setLiveCategory(Text v) { liveCategory_ = std::move(v); }
  const Text& liveCategoryId() const { return liveCategoryId_; }
  void setLiveCategoryId(Text v) { liveCategoryId_ = std::move(v); }
  const std::vector<std::shared_ptr<LiveMediaInfo>>& liveList() const { return liveList_; }
  void setLiveList(std::vector<std::shared_ptr<LiveMediaInfo>> v) { liveList_ = std::move(v); }
  const Text& livePic() const { return livePic_; }
  void setLivePic(Text v) { livePic_ = std::move(v); }
  const Text& liveName() const { return liveName_; }
  void setLiveName(Text v) { liveName_ = std::move(v); }
  bool isEdit() const { return isEdit_; }
  void setIsEdit(bool v) { isEdit_ = v; }
  bool isRecord() const { return isRecord_; }
  void setIsRecord(bool v) { isRecord_ = v; }
  bool isPlay() const { return isPlay_; }
  void setIsPlay(bool v) { isPlay_ = v; }
  bool isFutrue() const { return isFutrue_; }
  void setIsFutrue(bool v) { isFutrue_ = v; }
  const Text& messageName() const { return messageName_; }
  void setMessageName(Text v) { messageName_ = std::move(v); }
  const Text& messageId() const { return messageId_; }
  void setMessageId(Text v) { messageId_ = std::move(v); }
  const Text& pid() const { return pid_; }
  void setPid(Text v) { pid_ = std::move(v); }
  const Text& state() const { return state_; }
  void setState(Text v) { state_ = std::move(v); }
  const Text& synctime() const { return synctime_; }
  void setSynctime(Text v) { synctime_ = std::move(v); }
  const Text& liveIndex() const { return liveIndex_; }
  void setLiveIndex(Text v) { liveIndex_ = std::move(v); }
  const Text& activityid() const { return activityid_; }
  void setActivityid(Text v) { activityid_ = std::move(v); }
  const std::shared_ptr<LiveMediaInfo>& selectLiveMeida() const { return selectLiveMeida_; }
  void setSelectLiveMeida(std::shared_ptr<LiveMediaInfo> v) { selectLiveMeida_ = std::move(v); }
  // 0 on air, 1 ended, 2 coming; written by the child block that picks the programme to show.
  long liveType() const { return liveType_; }
  void setLiveType(long v) { liveType_ = v; }
  long status() const { return status_; }
  void setStatus(long v) { status_ = v; }
  // The activity list parsed from the "aclist" text; null when there is none.
  const fnd::Json& acList() const { return acList_; }
  void setAcList(fnd::Json v) { acList_ = std::move(v); }
  long activityVersion() const { return activityVersion_; }
  void setActivityVersion(long v) { activityVersion_ = v; }

 private:
  Text serverTime_;
  Text freeliveId_;
  Text liveCategory_;
  Text liveCategoryId_;
  std::vector<std::shared_ptr<LiveMediaInfo>> liveList_;
  Text livePic_;
  Text liveName_;
  bool isEdit_ = false;
  bool isRecord_ = false;
  bool isPlay_ = false;
  bool isFutrue_ = false;
  Text messageName_;
  Text messageId_;
  Text pid_;
  Text state_;
  Text synctime_;
  Text liveIndex_;
  Text activityid_;
  std::shared_ptr<LiveMediaInfo> selectLiveMeida_;
  long liveType_ = 0;
  long status_ = 0;
  fnd::Json acList_;
  long activityVersion_ = 0;
};
