/*
 * Loads live channels and their programmes, and turns the JSON replies into record objects.
 * Loading the page is a chain: two requests for the tabs, one for the selected tag's channels, and
 * one for the programmes on air, which are merged into those channels. The time line has a chain
 * of its own, channels first and then a day's programmes. tagsArray_ and selectTab_ carry state
 * between calls, so the tags must be loaded before one can be requested by index. Replies that use
 * the model's state first check alive_, since they can arrive after the model is destroyed.
 */
#include "src/live/LiveViewModel.hpp"

#include <chrono>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

constexpr auto kDay = std::chrono::seconds(86400);

// The base address is read on each call, so a changed setting applies from the next request on.
std::string interfaceUrl(const char* group) {
  std::string base = fnd::UserDefaults::standard().string("ZEVO4G").value_or("");
  return base + "/Internet?" + group;
}

// A missing text gives no time, and the merge then clears the time the item had before.
std::optional<fnd::TimePoint> stamp(const fnd::Json& entry, const char* key) {
  auto text = record::string(entry, key);
  if (!text) return std::nullopt;
  return BPDateFormatter::dateFromString(*text, 0);
}

// The entry of `info` that answers for the live id: the first with the same `liveid`.
const fnd::Json* answerFor(const fnd::Json& info, const std::optional<std::string>& liveId) {
  if (!liveId) return nullptr;
  for (const auto& entry : info)
    if (entry.is_object() && record::string(entry, "liveid") == liveId) return &entry;
  return nullptr;
}

// Stands for a reply that arrived without usable content, or a tag index out of range. Errors from
// the data centre are passed on as they come instead.
std::optional<ServiceError> noData() { return NSErrorBpExtension::errorWithCode(0, LiveViewModel::kNoDataText); }

// The path stored here is what requestTabsDataBySelectTab later sends to fetch the tag's channels.
std::shared_ptr<MediaSectionInfo> sectionOfTab(const fnd::Json& tab) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setSectionName(record::string(tab, "name"));
  section->setSectionPath(record::string(tab, "path"));
  return section;
}

template <typename List, typename Finish>
void requestNowPlaying(const std::string& liveIds, const List& list, Finish finishBlock,
                       LiveViewModel::CurrentFailedBlock faild) {
  // With nothing to merge into, the failed block runs at once, before this function returns, and
  // no request is sent.
  if (list.empty()) {
    if (faild) faild();
    return;
  }
  fnd::Json params = {{"liveid", liveIds}};
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, interfaceUrl(LiveViewModel::kNowProgramGroup), "GET",
      [list, finishBlock](const fnd::Json& reply) {
        // The list is captured by value but holds shared pointers, so the merge changes the very
        // objects the caller has. The type of the list picks the overload. A reply whose `info` is
        // not a list still finishes, with the items unchanged.
        LiveViewModel::mergeNowPlaying(record::at(reply, "info"), list);
        if (finishBlock) finishBlock(list);
      },
      [faild](const std::optional<ServiceError>&) {
        // CurrentFailedBlock takes no argument, so the error is dropped here and callers learn
        // just that the request failed.
        if (faild) faild();
      });
}

}  // namespace

// The token's content is meaningless; its lifetime is what counts. Callbacks hold it weakly and
// find it expired once the model is gone, which tells them not to touch `this`.
LiveViewModel::LiveViewModel() : alive_(std::make_shared<char>()) {}

// ---- records

std::shared_ptr<LiveMediaInfo> LiveViewModel::tagChannel(const fnd::Json& d) {
  auto channel = std::make_shared<LiveMediaInfo>();
  // The id is spelled `liveId` in channel entries but `liveid` in programme entries and in the
  // replies about programmes on air.
  channel->setLiveId(record::string(d, "liveId"));
  channel->setFreeliveId(record::string(d, "freeLiveId"));
  channel->setContentID(record::string(d, "contentId"));
  channel->setProductID(record::string(d, "productId"));
  channel->setClickType(record::integer(d, "clickType"));
  channel->setClickParam(record::string(d, "clickParam"));
  channel->setStartTime(record::string(d, "startTime"));
  channel->setEndTime(record::string(d, "endTime"));
  channel->setTitle(record::string(d, "title"));
  auto cover = record::string(d, "cover");
  // The cover goes through imagePath here, while timeLineChannel stores it as received. A missing
  // cover becomes an empty text rather than no value.
  channel->setPic_url(cover ? MediaItem::imagePath(*cover) : std::string());
  return channel;
}

std::shared_ptr<LiveMediaInfo> LiveViewModel::timeLineChannel(const fnd::Json& d) {
  // The programmes are not part of this entry; requestTimeBaseLineDataByDate adds them as the live
  // list when the second reply comes.
  auto channel = std::make_shared<LiveMediaInfo>();
  channel->setTitle(record::string(d, "title"));
  channel->setPic_url(record::string(d, "cover"));
  channel->setFreeliveId(record::string(d, "freeLiveId"));
  channel->setLiveId(record::string(d, "liveId"));
  channel->setLiveCategory(record::string(d, "liveCategory"));
  channel->setProductID(record::string(d, "productId"));
  channel->setLiveCategoryId(record::string(d, "liveCategoryId"));
  return channel;
}

std::shared_ptr<LiveMediaInfo> LiveViewModel::timeLineProgramme(const fnd::Json& d, const LiveMediaInfo& channel) {
  auto programme = std::make_shared<LiveMediaInfo>();
  programme->setContentID(record::string(d, "contentId"));
  programme->setTitle(record::string(d, "title"));
  programme->setLiveId(record::string(d, "liveid"));
  programme->setSynctime(record::string(d, "synctime"));
  programme->setMessageName(record::string(d, "messagename"));
  programme->setMessageId(record::string(d, "lmessageid"));
  programme->setState(replyText(d, "state"));
  programme->setIsEdit(record::flag(d, "isedit"));
  programme->setIsPlay(record::flag(d, "isplay"));
  programme->setIsRecord(record::flag(d, "isrecord"));
  programme->setDuration(replyText(d, "duration"));
  programme->setStartTime(record::string(d, "starttime"));
  programme->setEndTime(record::string(d, "endtime"));
  programme->setPid(record::string(d, "pid"));
  programme->setUpdateTime(record::string(d, "addtime"));
  // These three come from the channel and not from the programme's entry, so the channel must be
  // filled in before its programmes are made.
  programme->setFreeliveId(channel.freeliveId());
  programme->setProductID(channel.productID());
  programme->setPic_url(channel.pic_url());
  return programme;
}

LiveViewModel::ChannelList LiveViewModel::uniqueChannels(
    const fnd::Json& data, const std::function<std::shared_ptr<LiveMediaInfo>(const fnd::Json&)>& make,
    std::string& joined) {
  // Returns the channels with distinct ids in reply order, and leaves the same ids in `joined`, in
  // the same order. Ids 12, 1, 12 give two channels and "12,1". The time line depends on this
  // shared order to match answers by position.
  ChannelList listed;
  joined.clear();
  if (!data.is_array()) return listed;
  for (const auto& entry : data) {
    auto channel = make(entry);
    const auto& id = channel->liveId();
    // An id is compared whole with each one listed: a short id inside a longer one is another
    // channel. Without an id a channel could not be matched to its programmes.
    if (!record::nonEmpty(id)) continue;
    bool seen = false;
    for (const auto& other : listed) seen = seen || other->liveId() == id;
    if (seen) continue;
    // Tested before the push below, so the list is empty just for the first id and no comma leads
    // the text.
    if (!listed.empty()) joined += ",";
    joined += *id;
    listed.push_back(std::move(channel));
  }
  return listed;
}

// ---- the live tabs page and its tags

void LiveViewModel::requestTabsPage(std::function<void(const fnd::Json&)> finished, ModelFailedBlock faild) {
  // `finished` is handed on without a lifetime check, so callers have to test alive_ themselves,
  // as requestData does in both of its replies.
  fnd::Json params = {
      {"f", "getNewCPSIndex"}, {"lan", "1"}, {"path", kTabsPath}, {"pcode", "4"}, {"type", "homeIndex"}};
  DataCenter::sharedDataCenter().requestDataWithParams(params, interfaceUrl(kIndexGroup), "GET", std::move(finished),
                                                       [faild](const std::optional<ServiceError>& error) {
                                                         if (faild) faild(error);
                                                       });
}

void LiveViewModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  std::weak_ptr<char> alive = alive_;
  // The wrapper replaces the caller's block for the whole chain, so no later step can report a
  // failure after the model is destroyed. It also makes `faild` callable even when the caller
  // passed none.
  faild = [alive, faild](const std::optional<ServiceError>& error) {
    if (!alive.expired() && faild) faild(error);
  };
  requestTabsPage(
      [this, alive, finish, faild](const fnd::Json& first) {
        if (alive.expired()) return;
        const fnd::Json& tabs = record::at(first, "tabs");
        // Without tabs there is nothing to show, and the caller must hear so to stop waiting.
        if (!record::isArray(tabs)) {
          if (faild) faild(noData());
          return;
        }
        // The first tab is the banner and is taken from the first reply; the tags come from the
        // second one.
        auto banner = sectionOfTab(tabs.front());
        requestTabsPage(
            [this, alive, banner, finish, faild](const fnd::Json& second) {
              if (alive.expired()) return;
              const fnd::Json& again = record::at(second, "tabs");
              if (!again.is_array()) {
                if (faild) faild(noData());
                return;
              }
              // Starts at 1 because entry 0 is the banner: four tabs give three tags, and tag
              // index 0 is tab 1.
              for (std::size_t i = 1; i < again.size(); ++i) {
                auto tag = sectionOfTab(again[i]);
                tag->setSectiontype(1);
                tagsArray_.push_back(std::move(tag));
              }
              auto deliver = [this, alive, banner, finish](std::optional<ServiceError> tagError, bool failed) {
                if (alive.expired()) return;
                // Built only now, after the tag request has ended, so that the selected section
                // already holds its channels if they arrived.
                PageDictionary page{{kBannerKey, banner}, {kTagsKey, tagsArray_}};
                // A failure to load the channels still delivers the page, because the banner and
                // tags are usable without them. The presence of this key marks the failure; its
                // value may be an empty optional.
                if (failed) page[kTagErrorKey] = std::move(tagError);
                if (finish) finish(page);
              };
              // A reply with just the banner leaves no tag to select on a first load, so this call
              // fails at once and the page goes out with an empty tag list and the error.
              requestTabsDataBySelectTab(
                  selectTab_, [deliver](const std::shared_ptr<MediaSectionInfo>&) { deliver(std::nullopt, false); },
                  [deliver](const std::optional<ServiceError>& error) { deliver(error, true); });
            },
            faild);
      },
      faild);
}

void LiveViewModel::requestTabsDataBySelectTab(unsigned index, TagFinishBlock finish, ModelFailedBlock faild) {
  // Stored before the range check and the request, so showTimeBaseLineTitle and a later
  // requestData follow the new selection even if this call fails.
  selectTab_ = index;
  if (index >= tagsArray_.size()) {
    if (faild) faild(noData());
    return;
  }
  // The callbacks hold the section itself and not its index, so a reply fills the tag it was asked
  // for even when another has been selected meanwhile.
  auto tag = tagsArray_[index];
  std::weak_ptr<char> alive = alive_;
  fnd::Json params = {{"f", "getNewCPSIndex"},
                      {"lan", "1"},
                      {"path", tag->sectionPath().value_or("")},
                      {"pcode", "4"},
                      {"type", "homeIndex"}};
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, interfaceUrl(kIndexGroup), "GET",
      [alive, tag, finish](const fnd::Json& reply) {
        if (alive.expired()) return;
        std::string joined;
        const ChannelList channels = uniqueChannels(record::at(reply, "data"), tagChannel, joined);
        // Copies the pointers into a list of the base type; the channels stay the same objects,
        // and mergeNowPlaying casts them back.
        const MediaList listed(channels.begin(), channels.end());
        // Set before the next request, so the channels are in place even if the programmes on air
        // cannot be fetched.
        tag->setMediaList(listed);
        requestNowPlaying(
            joined, listed,
            MediaFinishBlock([alive, tag, finish](const MediaList& merged) {
              if (alive.expired()) return;
              tag->setMediaList(merged);
              if (finish) finish(tag);
            }),
            [alive, tag, finish] {
              // Failing to get the programmes on air counts as success here: the channels are
              // delivered with the titles and times of their own entries. A tag without channels
              // also ends this way, because requestNowPlaying refuses an empty list.
              if (!alive.expired() && finish) finish(tag);
            });
      },
      [alive, faild](const std::optional<ServiceError>& error) {
        if (!alive.expired() && faild) faild(error);
      });
}

std::optional<std::string> LiveViewModel::showTimeBaseLineTitle() const {
  // Covers the time before the tags are loaded as well as a stored index that is too large.
  if (selectTab_ >= tagsArray_.size()) return std::nullopt;
  return tagsArray_[selectTab_]->sectionName();
}

int LiveViewModel::findSelectTabByUrl(const std::optional<std::string>& url) const {
  if (!url) return 0;
  for (std::size_t i = 0; i < tagsArray_.size(); ++i) {
    const auto& path = tagsArray_[i]->sectionPath();
    // The url may be just a part of the tag's path, and the first tag that contains it wins. No
    // url and no match both give 0, so callers cannot tell them from a match on the first tag.
    if (path && path->find(*url) != std::string::npos) return static_cast<int>(i);
  }
  return 0;
}

// ---- the time line

void LiveViewModel::requestTimeBaseLineDataByDate(int dateType, ChannelFinishBlock finishBlock,
                                                  ModelFailedBlock faild) {
  std::weak_ptr<char> alive = alive_;
  // Shared by both requests of the chain, so whichever fails reports through the same guarded
  // block.
  auto failed = [alive, faild](const std::optional<ServiceError>& error) {
    if (!alive.expired() && faild) faild(error);
  };
  fnd::Json params = {{"path", sjzPath_.value_or(kTimeLinePath)}};
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, interfaceUrl(kTimeLineGroup), "GET",
      [alive, dateType, finishBlock, failed](const fnd::Json& reply) {
        if (alive.expired()) return;
        auto joined = std::make_shared<std::string>();
        // Held by a shared pointer because the second reply, which arrives after this callback has
        // returned, still has to add the programmes to these channels.
        auto channels =
            std::make_shared<ChannelList>(uniqueChannels(record::at(reply, "data"), timeLineChannel, *joined));
        // A date type other than the two tested below means today.
        fnd::TimePoint day = fnd::Clock::now();
        if (dateType == kTomorrow) day += kDay;
        if (dateType == kYesterday) day -= kDay;
        // The ids go out in the order of `channels`, which is what allows the answers to be
        // matched by index.
        fnd::Json programmeParams = {{"date", NSDateAddition::convertDateToStringWithFormat(day, "yyyyMMdd")},
                                     {"liveids", *joined}};
        DataCenter::sharedDataCenter().requestDataWithParams(
            programmeParams, interfaceUrl(kProgramsGroup), "GET",
            [alive, channels, finishBlock](const fnd::Json& programmes) {
              if (alive.expired()) return;
              const fnd::Json& info = record::at(programmes, "info");
              // The service answers in the order of the ids asked; answers past the channels
              // listed belong to none of them.
              for (std::size_t i = 0; info.is_array() && i < info.size() && i < channels->size(); ++i) {
                // Answer 0 belongs to channel 0, and so on. With three channels and two answers,
                // the third channel gets no live list set.
                auto& channel = (*channels)[i];
                ChannelList day;
                const fnd::Json& list = record::at(info[i], "programs");
                if (list.is_array())
                  for (const auto& entry : list) day.push_back(timeLineProgramme(entry, *channel));
                // An answer whose `programs` is not a list still sets an empty live list.
                channel->setLiveList(std::move(day));
              }
              // Reached even when `info` is not a list; the channels are then delivered without
              // programmes.
              if (finishBlock) finishBlock(*channels);
            },
            failed);
      },
      failed);
}

// ---- the programme on air

void LiveViewModel::mergeNowPlaying(const fnd::Json& info, const ItemList& list) {
  // This overload serves MediaItem, which keeps duration and state as numbers and the times as
  // time points.
  if (!info.is_array()) return;
  for (const auto& item : list) {
    if (!item) continue;
    const fnd::Json* entry = answerFor(info, item->liveId());
    // An item the reply does not answer for keeps its previous values.
    if (!entry) continue;
    // Once an entry is found, all the fields below are overwritten, so a title the entry lacks
    // does not survive from before.
    item->setDuration(record::integer(*entry, "duration"));
    item->setIsEdit(record::integer(*entry, "isedit") != 0);
    item->setIsrecord(record::integer(*entry, "isrecord") != 0);
    item->setState(record::integer(*entry, "state"));
    item->setTitle(record::string(*entry, "title"));
    item->setStartTime(stamp(*entry, "starttime"));
    item->setEndTime(stamp(*entry, "endtime"));
    item->setPid(record::string(*entry, "pid"));
  }
}

void LiveViewModel::mergeNowPlaying(const fnd::Json& info, const MediaList& list) {
  if (!info.is_array()) return;
  for (const auto& media : list) {
    // A list of the base type may hold other kinds of record; those are skipped, as are null
    // pointers.
    auto item = std::dynamic_pointer_cast<LiveMediaInfo>(media);
    if (!item) continue;
    const fnd::Json* entry = answerFor(info, item->liveId());
    if (!entry) continue;
    // LiveMediaInfo keeps duration and state as text, so the numbers are converted, while the
    // times stay in the reply's own format.
    item->setDuration(std::to_string(record::integer(*entry, "duration")));
    item->setIsEdit(record::integer(*entry, "isedit") != 0);
    item->setIsRecord(record::integer(*entry, "isrecord") != 0);
    item->setState(std::to_string(record::integer(*entry, "state")));
    item->setTitle(record::string(*entry, "title"));
    item->setStartTime(record::string(*entry, "starttime"));
    item->setEndTime(record::string(*entry, "endtime"));
    item->setPid(record::string(*entry, "pid"));
  }
}


void LiveViewModel::requestCurrentLiveParamByLiveID(const std::string& liveIds, const ItemList& list,
                                                    CurrentFinishBlock finishBlock, CurrentFailedBlock faild) {
  // `liveIds` is sent as given and is not checked against `list`, so the caller must keep the two
  // in step. An empty list runs the failed block without a request.
  requestNowPlaying(liveIds, list, std::move(finishBlock), std::move(faild));
}

void LiveViewModel::requestCurrentLiveParamByLiveID(const std::string& liveIds, const MediaList& list,
                                                    MediaFinishBlock finishBlock, CurrentFailedBlock faild) {
  // Same path as the overload above, but for LiveMediaInfo records; this type of list selects the
  // merge that stores text. No alive_ check is made, since neither overload uses the model's
  // state.
  requestNowPlaying(liveIds, list, std::move(finishBlock), std::move(faild));
}
