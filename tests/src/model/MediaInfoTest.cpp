#include <gtest/gtest.h>

#include "src/model/HistoryMediaInfo.hpp"
#include "src/model/KV_CellInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using MediaInfoTest = ModelTest;
using Text = std::optional<std::string>;

// The default of these ID and name fields is the four-letter text "null", not an absent value, so
// code that tests them for presence finds something. Title, cover and subscript do start absent.
// The parameter is the base type, so live records are held to the same defaults.
void expectFresh(const MediaInfo& info) {
  // Taking the addresses works only while these accessors return references; a return by value
  // would not compile here.
  for (const Text* field : {&info.contentID(), &info.productID(), &info.productname(),
                            &info.contentProvider(), &info.pic_url(), &info.name(), &info.path()}) {
    EXPECT_EQ(*field, "null");
  }
  EXPECT_EQ(info.position(), "0");
  EXPECT_EQ(info.playCount(), "0");
  EXPECT_EQ(info.clickType(), -1);
  EXPECT_FLOAT_EQ(info.cellHeight(), 83.0f);
  EXPECT_FALSE(info.title());
  EXPECT_FALSE(info.cover());
  EXPECT_FALSE(info.subscript());
}

TEST_F(MediaInfoTest, FreshRecordsAndUnusableDictionariesKeepTheDefaults) {
  MediaInfo fresh;
  expectFresh(fresh);
  // The default cell height belongs to the type: 157.5 here, against 83 for the plain and the
  // history record.
  EXPECT_FLOAT_EQ(KV_CellInfo().cellHeight(), 157.5f);
  EXPECT_FLOAT_EQ(HistoryMediaInfo().cellHeight(), 83.0f);

  // An empty dictionary is treated like a value of the wrong kind: the call leaves the checked
  // defaults as they were.
  for (const char* unusable : {"null", "{}", "[]", R"([{"title": "x"}])", "\"title\"", "7"}) {
    SCOPED_TRACE(unusable);
    MediaInfo info;
    info.setupWithDictionary(json(unusable));
    expectFresh(info);
    LiveMediaInfo live;
    live.setupWithDictionary(json(unusable));
    expectFresh(live);
    EXPECT_TRUE(live.acList().is_null());
  }

  // Any usable dictionary replaces the defaults of the keys it reads, present or not.
  MediaInfo info;
  // One known key is enough for the missing ones to be written too: clickType goes from -1 to 0,
  // and the two IDs go from the text "null" to absent.
  info.setupWithDictionary(json(R"({"title": "新闻"})"));
  EXPECT_EQ(info.clickType(), 0);
  EXPECT_FALSE(info.contentID());
  EXPECT_FALSE(info.productID());
  EXPECT_EQ(info.name(), "null");  // not one of the keys
  EXPECT_EQ(info.playCount(), "0");
}

TEST_F(MediaInfoTest, ReadsEveryKeyInTheServicesSpelling) {
  MediaInfo info;
  // Some keys differ from the accessor names in case, such as recommendid for recommendID() and
  // seriescount for seriesCount(). clickType, ppvStyle and time arrive as text and are read as
  // numbers.
  info.setupWithDictionary(json(R"({
    "title": "大决战", "liveId": "l-1", "contentId": "c-2", "productId": "p-3", "clickParam": "/x.json",
    "clickType": "7", "subscript": "VIP", "aspect": "战争", "cover": "https://cdn.test/c.jpg",
    "recommendid": "r-4", "countryName": "中国", "siteFolderId": "s-5", "seriescount": 40,
    "categoryId": "cat-6", "contentType": "movie", "ppvStyle": "2", "description": "三大战役",
    "length": 5400, "plats": 3, "publishTime": "2015-03-01", "time": "1425200000",
    "himgM7": "h.jpg", "duration": 99, "name": "ignored", "endtime": "ignored"
  })"));
  EXPECT_EQ(info.title(), "大决战");
  EXPECT_EQ(info.liveId(), "l-1");
  EXPECT_EQ(info.contentID(), "c-2");
  EXPECT_EQ(info.productID(), "p-3");
  EXPECT_EQ(info.clickParam(), "/x.json");
  EXPECT_EQ(info.clickType(), 7);
  EXPECT_EQ(info.subscript(), "VIP");
  EXPECT_EQ(info.aspect(), "战争");
  EXPECT_EQ(info.cover(), "http://img.zevo.test/h.jpg");  // the landscape picture before the cover
  EXPECT_EQ(info.recommendID(), "r-4");
  EXPECT_EQ(info.countryName(), "中国");
  EXPECT_EQ(info.siteFolderID(), "s-5");
  EXPECT_EQ(info.seriesCount(), 40);
  EXPECT_EQ(info.categoryID(), "cat-6");
  EXPECT_EQ(info.contentType(), "movie");
  EXPECT_EQ(info.ppvStyle(), 2);
  EXPECT_EQ(info.descriptionText(), "三大战役");
  EXPECT_EQ(info.length(), 5400);
  EXPECT_EQ(info.plats(), 3);
  // No nowseriescount was sent, so it reads as 0; that is also why the badge above stays "VIP"
  // instead of becoming a series caption.
  EXPECT_EQ(info.nowSeriesCount(), 0);
  EXPECT_EQ(info.publishTime(), "2015-03-01");
  EXPECT_EQ(info.time(), 1425200000);
  // Keys the programme record does not read.
  EXPECT_FALSE(info.himgM7());
  // The live record does read a duration key; at this level the 99 is ignored.
  EXPECT_FALSE(info.duration());
  EXPECT_EQ(info.name(), "null");
  EXPECT_FALSE(info.endtime());

  // Values of the wrong kind are absent.
  MediaInfo odd;
  // Text fields do not convert, so the number 12 does not become the title "12". Number fields
  // fall back to 0 for text without digits and for a list.
  odd.setupWithDictionary(json(R"({"title": 12, "contentId": null, "clickType": "x", "seriescount": [1],
                                   "cover": {"url": "a"}, "subscript": false})"));
  EXPECT_FALSE(odd.title());
  EXPECT_FALSE(odd.contentID());
  EXPECT_EQ(odd.clickType(), 0);
  EXPECT_EQ(odd.seriesCount(), 0);
  EXPECT_FALSE(odd.cover());
  EXPECT_FALSE(odd.subscript());
}

TEST_F(MediaInfoTest, CoverTakesPortraitThenLandscapeThenCover) {
  struct Case {
    const char* dictionary;
    Text cover;
  } cases[] = {
      {R"({"imgM7": "p.jpg", "himgM7": "h.jpg", "cover": "c.jpg"})", "http://img.zevo.test/p.jpg"},
      {R"({"himgM7": "h.jpg", "cover": "http://cdn.test/c.jpg"})", "http://img.zevo.test/h.jpg"},
      {R"({"imgM7": null, "himgM7": "https://cdn.test/h.jpg"})", "https://cdn.test/h.jpg"},
      {R"({"imgM7": 5, "cover": "c.jpg"})", "http://img.zevo.test/c.jpg"},
      {R"({"cover": "http://cdn.test/c.jpg"})", "http://cdn.test/c.jpg"},
      {R"({"title": "no picture"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dictionary);
    MediaInfo info;
    info.setupWithDictionary(json(c.dictionary));
    EXPECT_EQ(info.cover(), c.cover);
  }
}

// A current episode count above 0 decides first: equal to the total it gives 已完结, otherwise 更新至
// with the count. So 12 of 40 replaces the subscript 独播, and 6 with no total gives 更新至6集. With a
// count of 0 or none, a non-empty subscript is taken, then the aspect. The counts may be sent as
// text.
TEST_F(MediaInfoTest, BadgeIsTheSubscriptElseTheAspectAndTheSeriesCaptionWins) {
  struct Case {
    const char* dictionary;
    Text subscript;
  } cases[] = {
      {R"({"subscript": "独播", "aspect": "剧情"})", "独播"},
      {R"({"aspect": "剧情"})", "剧情"},
      {R"({"subscript": "", "aspect": "剧情"})", "剧情"},
      {R"({"subscript": null, "aspect": "剧情"})", "剧情"},
      {R"({"title": "neither"})", std::nullopt},
      {R"({"aspect": "剧情", "nowseriescount": 5, "seriescount": 5})", "已完结"},
      {R"({"aspect": "剧情", "nowseriescount": "3", "seriescount": "5"})", "更新至3集"},
      {R"({"subscript": "独播", "nowseriescount": 12, "seriescount": 40})", "更新至12集"},
      {R"({"subscript": "独播", "nowseriescount": 0, "seriescount": 40})", "独播"},
      {R"({"nowseriescount": 6})", "更新至6集"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dictionary);
    MediaInfo info;
    info.setupWithDictionary(json(c.dictionary));
    EXPECT_EQ(info.subscript(), c.subscript);
  }
}

// The preferred spelling depends on the key. For the ID, liveId wins and liveid is the fallback;
// for the start time, starttime wins over startTime. A null or a value of the wrong kind counts as
// missing, so an endtime of 5 gives way to endTime.
TEST_F(MediaInfoTest, LiveRecordsPreferTheLowerCaseKeys) {
  struct Case {
    const char* dictionary;
    Text liveId, startTime, endTime;
  } cases[] = {
      {R"({"liveid": "l-low"})", "l-low", std::nullopt, std::nullopt},
      {R"({"liveId": "l-camel", "liveid": "l-low"})", "l-camel", std::nullopt, std::nullopt},
      {R"({"liveId": null, "liveid": "l-low"})", "l-low", std::nullopt, std::nullopt},
      {R"({"starttime": "2015-03-02 20:00:00", "startTime": "2015-03-02 19:00:00"})", std::nullopt,
       "2015-03-02 20:00:00", std::nullopt},
      {R"({"startTime": "2015-03-02 19:00:00", "endTime": "2015-03-02 21:00:00"})", std::nullopt,
       "2015-03-02 19:00:00", "2015-03-02 21:00:00"},
      {R"({"endtime": 5, "endTime": "2015-03-02 21:00:00"})", std::nullopt, std::nullopt,
       "2015-03-02 21:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dictionary);
    LiveMediaInfo live;
    live.setupWithDictionary(json(c.dictionary));
    EXPECT_EQ(live.liveId(), c.liveId);
    EXPECT_EQ(live.startTime(), c.startTime);
    EXPECT_EQ(live.endTime(), c.endTime);
  }
}

TEST_F(MediaInfoTest, LiveRecordsReadFlagsDurationAndTheActivityList) {
  // The three flags follow one rule: 1, true and the texts "1" and "true" set them, while null,
  // "0", "no" and a list do not. MediaItem is stricter with isedit, where the text "true" does not
  // count.
  struct FlagCase {
    const char* value;
    bool flag;
  } flags[] = {{"null", false}, {"\"1\"", true},    {"\"0\"", false},  {"1", true},
               {"true", true},  {"\"true\"", true}, {"\"no\"", false}, {"[1]", false}};
  for (const auto& c : flags) {
    SCOPED_TRACE(c.value);
    LiveMediaInfo live;
    const std::string v = c.value;
    // The same raw JSON value goes into all three keys, so one case covers the three flags.
    live.setupWithDictionary(
        json(R"({"isrecord": )" + v + R"(, "isplay": )" + v + R"(, "isedit": )" + v + "}"));
    EXPECT_EQ(live.isRecord(), c.flag);
    EXPECT_EQ(live.isPlay(), c.flag);
    EXPECT_EQ(live.isEdit(), c.flag);
  }

  LiveMediaInfo live;
  // aclist is a text that itself holds JSON and is parsed into an array, while the number 1800 in
  // duration becomes text. Two accessors are named unlike their keys: addtime feeds updateTime()
  // and lmessageid feeds messageId().
  live.setupWithDictionary(json(R"({
    "liveId": "cctv1", "title": "新闻联播", "synctime": "20150302", "messagename": "联播",
    "lmessageid": "m-9", "state": "2", "duration": 1800, "pid": "p-1", "addtime": "2015-03-01 08:00:00",
    "activityid": "a-3", "freeLiveId": "f-4", "status": "1", "activityVersion": 6,
    "aclist": "[{\"id\": 1}, {\"id\": 2}]", "serverTime": "2015-03-02 20:30:00",
    "imgM7": "live.jpg"
  })"));
  EXPECT_EQ(live.title(), "新闻联播");
  EXPECT_EQ(live.cover(), "http://img.zevo.test/live.jpg");
  EXPECT_EQ(live.synctime(), "20150302");
  EXPECT_EQ(live.messageName(), "联播");
  EXPECT_EQ(live.messageId(), "m-9");
  EXPECT_EQ(live.state(), "2");
  EXPECT_EQ(live.duration(), "1800");
  EXPECT_EQ(live.pid(), "p-1");
  EXPECT_EQ(live.updateTime(), "2015-03-01 08:00:00");
  EXPECT_EQ(live.activityid(), "a-3");
  EXPECT_EQ(live.freeliveId(), "f-4");
  EXPECT_EQ(live.status(), 1);
  EXPECT_EQ(live.activityVersion(), 6);
  ASSERT_TRUE(live.acList().is_array());
  EXPECT_EQ(live.acList().size(), 2u);
  EXPECT_EQ(live.serverTime(), "2015-03-02 20:30:00");

  // The value must be text that parses to a list. The text "12" is valid JSON but no list, and a
  // list sent directly is not text, so both leave null rather than an empty array.
  for (const char* aclist : {R"("not json")", R"("[1, 2")", R"("12")", "[1, 2]", "null"}) {
    SCOPED_TRACE(aclist);
    LiveMediaInfo other;
    other.setupWithDictionary(json(std::string(R"({"aclist": )") + aclist + "}"));
    EXPECT_TRUE(other.acList().is_null());
  }
  LiveMediaInfo textDuration;
  // Because duration is kept as text, a value with a unit survives whole instead of being cut to
  // 30.
  textDuration.setupWithDictionary(json(R"({"duration": "30分钟"})"));
  EXPECT_EQ(textDuration.duration(), "30分钟");
}

TEST_F(MediaInfoTest, CopyOfALiveRecordCarriesOnlyItsIdsTimesAndPictures) {
  auto other = std::make_shared<LiveMediaInfo>();
  other->setupWithDictionary(json(R"({
    "contentId": "c-1", "title": "晚间新闻", "liveId": "l-2", "synctime": "s", "messagename": "mn",
    "lmessageid": "mi", "state": "1", "isedit": 1, "isplay": 1, "isrecord": 1, "duration": 60,
    "starttime": "2015-03-02 22:00:00", "endtime": "2015-03-02 22:30:00", "pid": "p-3", "freeLiveId": "f-4",
    "addtime": "t", "productId": "p-5", "cover": "c.jpg", "clickType": 3, "subscript": "直播",
    "activityid": "a-6", "status": 2
  })"));
  // These two are set by hand to tell copied fields from the rest: the picture address must come
  // across, while the height of 120 must fall back to 83 in the copy.
  other->setPic_url("http://cdn.test/pic.jpg");
  other->setCellHeight(120);

  // The copy is a separate object that takes over a chosen set of fields. A field outside that set
  // keeps its default even when the source has a value, as clickType 3 becoming -1 shows.
  auto copy = LiveMediaInfo::initWithOtherLiveMediaInfo(other);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, other);
  EXPECT_EQ(copy->contentID(), "c-1");
  EXPECT_EQ(copy->title(), "晚间新闻");
  EXPECT_EQ(copy->liveId(), "l-2");
  EXPECT_EQ(copy->synctime(), "s");
  EXPECT_EQ(copy->messageName(), "mn");
  EXPECT_EQ(copy->messageId(), "mi");
  EXPECT_EQ(copy->state(), "1");
  EXPECT_TRUE(copy->isEdit());
  EXPECT_TRUE(copy->isPlay());
  EXPECT_TRUE(copy->isRecord());
  EXPECT_EQ(copy->duration(), "60");
  EXPECT_EQ(copy->startTime(), "2015-03-02 22:00:00");
  EXPECT_EQ(copy->endTime(), "2015-03-02 22:30:00");
  EXPECT_EQ(copy->pid(), "p-3");
  EXPECT_EQ(copy->freeliveId(), "f-4");
  EXPECT_EQ(copy->updateTime(), "t");
  EXPECT_EQ(copy->productID(), "p-5");
  EXPECT_EQ(copy->pic_url(), "http://cdn.test/pic.jpg");
  // The already joined address is carried over unchanged; the host is not put in front a second
  // time.
  EXPECT_EQ(copy->cover(), "http://img.zevo.test/c.jpg");
  // Everything else is as a fresh record has it.
  EXPECT_EQ(copy->clickType(), -1);
  EXPECT_FALSE(copy->subscript());
  EXPECT_FALSE(copy->activityid());
  EXPECT_EQ(copy->status(), 0);
  EXPECT_FLOAT_EQ(copy->cellHeight(), 83.0f);

  // A null source gives a fresh record, not null.
  auto fromNothing = LiveMediaInfo::initWithOtherLiveMediaInfo(nullptr);
  ASSERT_TRUE(fromNothing);
  expectFresh(*fromNothing);
}

TEST_F(MediaInfoTest, ContentItemsBecomeLiveRecordsOfTheSameDictionary) {
  auto item = MediaItem::initWithDictionary(json(R"({
    "liveId": "cctv5", "pid": "p-8", "title": "足球之夜", "cover": "zb/cctv5.png",
    "startTime": "2015-03-02 20:00:00", "endTime": "2015-03-02 22:00:00", "clickType": 2
  })"));
  // The record is filled from the dictionary the item was made from, not from the item's
  // accessors, whose cover() already includes the host.
  auto live = MediaInfo::infoWithMediaItem(item);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->liveId(), "cctv5");
  EXPECT_EQ(live->pid(), "p-8");
  EXPECT_EQ(live->title(), "足球之夜");
  EXPECT_EQ(live->cover(), "http://img.zevo.test/zb/cctv5.png");  // joined once, from the raw path
  EXPECT_EQ(live->startTime(), "2015-03-02 20:00:00");
  EXPECT_EQ(live->endTime(), "2015-03-02 22:00:00");
  EXPECT_EQ(live->clickType(), 2);

  // An item without a live ID is converted as well; the ID is simply absent in the result.
  auto programme =
      MediaInfo::infoWithMediaItem(MediaItem::initWithDictionary(json(R"({"contentId": "c-1"})")));
  ASSERT_TRUE(programme);
  EXPECT_EQ(programme->contentID(), "c-1");
  EXPECT_FALSE(programme->liveId());

  // An item that was never given a dictionary has nothing to hand over, so the defaults stay. A
  // null item still yields a record.
  auto empty = MediaInfo::infoWithMediaItem(std::make_shared<MediaItem>());
  ASSERT_TRUE(empty);
  expectFresh(*empty);
  ASSERT_TRUE(MediaInfo::infoWithMediaItem(nullptr));
}

}  // namespace
}  // namespace zt
