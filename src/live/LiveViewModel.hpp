#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datacenter/TWModel.hpp"

class LiveMediaInfo;
class MediaInfo;
class MediaItem;
class MediaSectionInfo;

// The request model of the live television page: the live tabs page with its category tags,
// the channels of one tag with the programme each is showing, the channels of the programme
// time line with their programmes of one day, and the programme on air for a list of channels
// written into the caller's own items (which other screens use on its own).
//
// Every request is a GET through the data centre to "<ZEVO4G>/Internet?<group>". Replies that
// come after the model is gone are dropped; the now-on-air request needs no model to finish.
class LiveViewModel : public TWModel {
 public:
  using ItemList = std::vector<std::shared_ptr<MediaItem>>;
  using MediaList = std::vector<std::shared_ptr<MediaInfo>>;
  using ChannelList = std::vector<std::shared_ptr<LiveMediaInfo>>;
  using TagList = std::vector<std::shared_ptr<MediaSectionInfo>>;
  // The live tabs page: kBannerKey holds the banner MediaSectionInfo, kTagsKey the TagList,
  // and kTagErrorKey, when the chosen tag's channels failed, that std::optional<ServiceError>.
  using PageDictionary = std::map<std::string, std::any>;
  using CurrentFinishBlock = std::function<void(const ItemList& list)>;
  using MediaFinishBlock = std::function<void(const MediaList& list)>;
  // Called without an error in every case of failure.
  using CurrentFailedBlock = std::function<void()>;
  using TagFinishBlock = std::function<void(const std::shared_ptr<MediaSectionInfo>& tag)>;
  using ChannelFinishBlock = std::function<void(const ChannelList& channels)>;

  static constexpr const char* kIndexGroup = "ac=index&";
  static constexpr const char* kTimeLineGroup = "ac=index&f=getIndex&lan=1&type=omspath";
  static constexpr const char* kProgramsGroup = "ac=program&f=getLiveChannelPrograms&";
  static constexpr const char* kNowProgramGroup = "ac=program&f=nowProgram&";
  static constexpr const char* kTabsPath = "/clt4/4G/mx7roct/zb/zbpdgb1/index.json";
  static constexpr const char* kTimeLinePath = "/clt4/home/clt4/zb/zbv201307/tj/index.json";
  static constexpr const char* kBannerKey = "lkv";
  static constexpr const char* kTagsKey = "ltags";
  static constexpr const char* kTagErrorKey = "ltagerror";
  static constexpr const char* kNoDataText = "无数据";

  // Days of the time line; any other value asks for today.
  static constexpr int kYesterday = 0;
  static constexpr int kToday = 1;
  static constexpr int kTomorrow = 2;

  LiveViewModel();

  // The live tabs page, asked twice: its first entry is the banner section, the others are
  // appended to tagsArray as tags; then the channels of the tag selectTab. The finished block
  // gets the PageDictionary whether or not those channels came. A page without tabs fails
  // with code 0 "无数据"; a failed page request fails with the data centre's error.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;

  // Sets selectTab and loads that tag's channels (each live id listed once, entries without
  // one left out), completed with their programmes on air; the finished block gets the tag,
  // with or without those programmes. An index past the tags fails with code 0 "无数据".
  void requestTabsDataBySelectTab(unsigned index, TagFinishBlock finish, ModelFailedBlock faild);

  // The time-line channels, then their programmes of the day (0 yesterday, 1 today,
  // 2 tomorrow, anything else today), matched to the channels by position.
  void requestTimeBaseLineDataByDate(int dateType, ChannelFinishBlock finishBlock, ModelFailedBlock faild);

  // The name of the tag selectTab; none when there is no such tag.
  std::optional<std::string> showTimeBaseLineTitle() const;

  // Asks "nowProgram" for the comma-joined live ids and copies each channel's programme on air
  // (duration, edit and record flags, state, title, start and end, programme id) onto every
  // item of the list, from the first answer with the item's live id; items without an answer
  // keep their fields. The finished block gets the same list. An empty list fails at once, and
  // nothing is sent. A live record keeps the answer's times as their text and the duration
  // and state as decimal text; other older records are left as they are.
  void requestCurrentLiveParamByLiveID(const std::string& liveIds, const ItemList& list,
                                       CurrentFinishBlock finishBlock, CurrentFailedBlock faild);
  void requestCurrentLiveParamByLiveID(const std::string& liveIds, const MediaList& list,
                                       MediaFinishBlock finishBlock, CurrentFailedBlock faild);

  // The index of the first tag whose path contains the text; 0 when none does.
  int findSelectTabByUrl(const std::optional<std::string>& url) const;

  // Writes a "nowProgram" reply's `info` into the items (exposed for the merge's own tests).
  static void mergeNowPlaying(const fnd::Json& info, const ItemList& list);
  static void mergeNowPlaying(const fnd::Json& info, const MediaList& list);

  // A channel of a tag and of the time line, and a programme of the time line, from a reply
  // entry (exposed for the tests of the cover rule).
  static std::shared_ptr<LiveMediaInfo> tagChannel(const fnd::Json& entry);
  static std::shared_ptr<LiveMediaInfo> timeLineChannel(const fnd::Json& entry);
  static std::shared_ptr<LiveMediaInfo> timeLineProgramme(const fnd::Json& entry,
                                                          const LiveMediaInfo& channel);

  // Builds the records of a reply's `data` in order, listing each live id once: an entry whose
  // live id is already listed, or that has none, is left out. `joined` gets the listed ids as
  // "a,b,c".
  static ChannelList uniqueChannels(const fnd::Json& data,
                                    const std::function<std::shared_ptr<LiveMediaInfo>(const fnd::Json&)>& make,
                                    std::string& joined);

  TagList& tagsArray() { return tagsArray_; }
  const TagList& tagsArray() const { return tagsArray_; }
  unsigned selectTab() const { return selectTab_; }
  void setSelectTab(unsigned index) { selectTab_ = index; }
  const std::optional<std::string>& sjzPath() const { return sjzPath_; }
  void setSjzPath(std::optional<std::string> path) { sjzPath_ = std::move(path); }

 private:
  void requestTabsPage(std::function<void(const fnd::Json& reply)> finished, ModelFailedBlock faild);

  TagList tagsArray_;
  unsigned selectTab_ = 0;
  std::optional<std::string> sjzPath_;
  // Held only by the model: a reply whose request outlived the model finds it expired.
  std::shared_ptr<char> alive_;
};
