/*
 * Reads content items from the service's dictionaries and checks which key feeds which accessor,
 * how values are converted and what is derived for display. The picture and the subtitle are
 * chosen from values already read, while the live state and its caption also depend on the clock,
 * which stands at 2015-03-02 20:30:00 until a test advances it. Relative pictures depend on the
 * image host kept in the user defaults. The last test hands whole lists to validLiveMediaItem,
 * which picks one item by its live state.
 */
#include <gtest/gtest.h>

#include "src/model/MediaItem.hpp"
#include "src/support/BPDateRange.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using MediaItemTest = ModelTest;

TEST_F(MediaItemTest, ReadsEveryKeyInTheServicesSpelling) {
  // The last three keys are near misses of real ones. They must not override recommendid "r-1",
  // seriescount 30 and isedit "1", so the spelling has to match exactly, including case.
  auto item = MediaItem::initWithDictionary(json(R"({
      "liveId": "L-7", "freeLiveId": "F-7", "productId": "pk-1", "title": "晚间新闻", "clickParam": "2",
      "clickType": "0", "cover": "c/7.jpg", "recommendid": "r-1", "contentId": "c-7", "subscript": "直播",
      "openType": 2, "pid": "p-7", "status": "3", "isrecord": "true", "lmessageid": "lm-1", "messagename": "头条",
      "aclist": "[{\"id\":1}]", "duration": 3600, "isedit": "1", "state": 4, "countryName": "中国",
      "siteFolderId": "12", "seriescount": 30, "categoryId": "cat-1", "imgM7": "p/7.jpg", "himgM7": "h/7.jpg",
      "contentType": "live", "ppvStyle": 1, "description": "一档新闻节目", "plats": 6, "nowseriescount": 8,
      "seriesId": 77, "publishTime": "2015-03-01", "aspect": "新闻", "activityjoin": "1",
      "recommendId": "wrong spelling", "seriesCount": 99, "isEdit": 0})"));
  EXPECT_EQ(item->liveId(), "L-7");
  EXPECT_EQ(item->freeLiveId(), "F-7");
  EXPECT_EQ(item->productId(), "pk-1");
  EXPECT_EQ(item->title(), "晚间新闻");
  EXPECT_EQ(item->clickParam(), "2");
  EXPECT_EQ(item->clickType(), 0);
  EXPECT_EQ(item->cover(), "http://img.zevo.test/c/7.jpg");
  EXPECT_EQ(item->recommendid(), "r-1");
  EXPECT_EQ(item->contentId(), "c-7");
  EXPECT_EQ(item->subscript(), "直播");
  EXPECT_EQ(item->openType(), 2);
  EXPECT_EQ(item->pid(), "p-7");
  EXPECT_EQ(item->status(), 3);
  EXPECT_TRUE(item->isrecord());
  EXPECT_EQ(item->lmessageid(), "lm-1");
  EXPECT_EQ(item->messagename(), "头条");
  // The list stays unparsed text here; LiveMediaInfo is the type that turns the same key into an
  // array.
  EXPECT_EQ(item->aclist(), R"([{"id":1}])");
  EXPECT_EQ(item->duration(), 3600);
  EXPECT_TRUE(item->isEdit());
  EXPECT_EQ(item->state(), 4);
  EXPECT_EQ(item->countryName(), "中国");
  EXPECT_EQ(item->siteFolderId(), 12);
  EXPECT_EQ(item->seriesCount(), 30);
  EXPECT_EQ(item->categoryId(), "cat-1");
  // Both picture keys keep their raw path, unlike cover(), which already has the host. imageURL()
  // adds the host when it picks one of them.
  EXPECT_EQ(item->imgM7(), "p/7.jpg");
  EXPECT_EQ(item->himgM7(), "h/7.jpg");
  EXPECT_EQ(item->contentType(), "live");
  EXPECT_EQ(item->ppvStyle(), 1);
  EXPECT_EQ(item->descriptionText(), "一档新闻节目");
  EXPECT_EQ(item->plats(), 6);
  EXPECT_EQ(item->nowSeriesCount(), 8);
  EXPECT_EQ(item->seriesId(), 77);
  EXPECT_EQ(item->publishTime(), "2015-03-01");
  EXPECT_EQ(item->aspect(), "新闻");
  EXPECT_EQ(item->activityJoin(), "1");
  // No length key was sent, and the 3600 seen in duration() must not show up here.
  EXPECT_EQ(item->length(), 0);
  EXPECT_TRUE(item->forLive());
}

TEST_F(MediaItemTest, AnItemIsForLiveWithEitherLiveId) {
  // One ID is enough, but it has to be non-empty text: an empty string, null and the number 5 do
  // not count.
  const std::pair<const char*, bool> cases[] = {
      {R"({"freeLiveId": "F-1", "title": "t"})", true},
      {R"({"liveId": "L-1", "title": "t"})", true},
      {R"({"liveId": "L-1", "freeLiveId": "F-1"})", true},
      {R"({"liveId": "", "freeLiveId": "", "title": "t"})", false},
      {R"({"liveId": null, "freeLiveId": 5, "title": "t"})", false},
      {R"({"title": "t"})", false},
  };
  for (const auto& [dictionary, live] : cases)
    EXPECT_EQ(MediaItem::initWithDictionary(json(dictionary))->forLive(), live) << dictionary;
}

// The rules differ by key. A number in description becomes text, so 20150302 gives "20150302", but
// a number in contentId is dropped. The text "true" sets isrecord but not isedit. A count is read
// from the leading number, so " 12集" gives 12 and 集 gives 0, and digits too large for a long stop
// at its maximum instead of wrapping round.
TEST_F(MediaItemTest, ValueRulesOfSingleKeys) {
  struct Case {
    const char* dictionary;
    std::function<std::string(const MediaItem&)> read;
    std::string expected;
  } cases[] = {
      {R"({"cover": "poster/1.jpg"})", [](const MediaItem& i) { return i.cover().value_or("<none>"); },
       "http://img.zevo.test/poster/1.jpg"},
      {R"({"cover": "https://cdn.zevo.test/1.jpg"})",
       [](const MediaItem& i) { return i.cover().value_or("<none>"); }, "https://cdn.zevo.test/1.jpg"},
      {R"({"cover": null, "title": "t"})", [](const MediaItem& i) { return i.cover().value_or("<none>"); },
       "<none>"},
      {R"({"description": 20150302})",
       [](const MediaItem& i) { return i.descriptionText().value_or("<none>"); }, "20150302"},
      {R"({"description": 2.5})", [](const MediaItem& i) { return i.descriptionText().value_or("<none>"); },
       "2.5"},
      {R"({"description": ""})", [](const MediaItem& i) { return i.descriptionText().value_or("<none>"); },
       "<none>"},
      {R"({"description": true})", [](const MediaItem& i) { return i.descriptionText().value_or("<none>"); },
       "<none>"},
      {R"({"isedit": "1"})", [](const MediaItem& i) { return std::to_string(i.isEdit()); }, "1"},
      {R"({"isedit": "true"})", [](const MediaItem& i) { return std::to_string(i.isEdit()); }, "0"},
      {R"({"isedit": true})", [](const MediaItem& i) { return std::to_string(i.isEdit()); }, "1"},
      {R"({"isrecord": "true"})", [](const MediaItem& i) { return std::to_string(i.isrecord()); }, "1"},
      {R"({"isrecord": "0"})", [](const MediaItem& i) { return std::to_string(i.isrecord()); }, "0"},
      {R"({"isrecord": "Yes"})", [](const MediaItem& i) { return std::to_string(i.isrecord()); }, "1"},
      {R"({"isrecord": "no"})", [](const MediaItem& i) { return std::to_string(i.isrecord()); }, "0"},
      {R"({"isrecord": 2})", [](const MediaItem& i) { return std::to_string(i.isrecord()); }, "1"},
      {R"({"seriescount": " 12集"})", [](const MediaItem& i) { return std::to_string(i.seriesCount()); },
       "12"},
      {R"({"seriescount": "-3"})", [](const MediaItem& i) { return std::to_string(i.seriesCount()); }, "-3"},
      {R"({"seriescount": "集"})", [](const MediaItem& i) { return std::to_string(i.seriesCount()); }, "0"},
      {R"({"seriescount": "99999999999999999999"})",
       [](const MediaItem& i) { return std::to_string(i.seriesCount()); },
       std::to_string(std::numeric_limits<long>::max())},
      {R"({"seriescount": [3]})", [](const MediaItem& i) { return std::to_string(i.seriesCount()); }, "0"},
      {R"({"contentId": 123})", [](const MediaItem& i) { return i.contentId().value_or("<none>"); },
       "<none>"},
  };
  // The item is a temporary that ends with this statement, so a reader must return its text by
  // value, not a view into the item.
  for (const auto& c : cases)
    EXPECT_EQ(c.read(*MediaItem::initWithDictionary(json(c.dictionary))), c.expected) << c.dictionary;
}

TEST_F(MediaItemTest, RelativeImagesWithoutAnImageHostStayRelative) {
  // With no host to join, the path is kept rather than dropped. The key is removed before the item
  // is built, so the result holds whether joining happens on building or on reading.
  fnd::UserDefaults::standard().remove("ZEVO4G_img");
  auto item = MediaItem::initWithDictionary(json(R"({"cover": "poster/1.jpg"})"));
  EXPECT_EQ(item->cover(), "poster/1.jpg");
}

// The picture order is imgM7, cover, himgM7. MediaInfo puts himgM7 before cover, so a dictionary
// with only those two shows c/1.jpg here and would show h/1.jpg there.
TEST_F(MediaItemTest, ImageAndSubtitleChooseInOrder) {
  struct Case {
    const char* dictionary;
    std::optional<std::string> imageURL, subTitle;
  } cases[] = {
      {R"({"imgM7": "p/1.jpg", "cover": "http://c/1.jpg", "himgM7": "h/1.jpg"})",
       "http://img.zevo.test/p/1.jpg", std::nullopt},
      {R"({"cover": "c/1.jpg", "himgM7": "h/1.jpg"})", "http://img.zevo.test/c/1.jpg", std::nullopt},
      {R"({"himgM7": "http://h/1.jpg", "title": "t"})", "http://h/1.jpg", std::nullopt},
      {R"({"title": "t"})", std::nullopt, std::nullopt},
      {R"({"nowseriescount": 12, "seriescount": 12})", std::nullopt, "已完结"},
      {R"({"nowseriescount": 8, "seriescount": 12})", std::nullopt, "更新至8集"},
      {R"({"nowseriescount": 8, "seriescount": 12, "aspect": "喜剧"})", std::nullopt, "喜剧"},
      {R"({"nowseriescount": 8, "seriescount": 12, "aspect": "喜剧", "subscript": "独播"})", std::nullopt,
       "独播"},
      {R"({"nowseriescount": 0, "seriescount": 0, "aspect": "", "subscript": ""})", std::nullopt,
       std::nullopt},
  };
  // The subtitle takes a non-empty subscript, then the aspect, then the series caption, whereas in
  // MediaInfo the series caption comes first. So 8 of 12 with the aspect 喜剧 gives 喜剧 here. Two
  // zero counts are equal but do not make a finished series; the subtitle stays absent.
  for (const auto& c : cases) {
    auto item = MediaItem::initWithDictionary(json(c.dictionary));
    EXPECT_EQ(item->imageURL(), c.imageURL) << c.dictionary;
    EXPECT_EQ(item->subTitle(), c.subTitle) << c.dictionary;
  }
}

// Type 0 is on air, 1 is over, and 2 is coming or not known. Both bounds are exclusive: a
// programme starting at exactly 20:30:00 gives 2, and so does one ending at exactly 20:30:00.
// Missing times give 2 as well, as does a start without seconds such as "2015-03-02 19:30".
TEST_F(MediaItemTest, LiveStateAtAFixedNow) {
  // Now is 2015-03-02 20:30:00.
  struct Case {
    const char* dictionary;
    long liveType;
    const char* caption;
  } cases[] = {
      {R"({"title": "新闻", "startTime": "2015-03-02 19:30:00", "endTime": "2015-03-02 21:30:00"})", 0,
       "正在直播：新闻"},
      {R"({"title": "新闻", "starttime": "2015-03-02 19:30:00", "endtime": "2015-03-02 21:30:00"})", 0,
       "正在直播：新闻"},
      {R"({"title": "新闻", "startTime": "2015-03-02 18:00:00", "endTime": "2015-03-02 19:00:00"})", 1,
       "精彩回看：新闻"},
      {R"({"title": "新闻", "startTime": "2015-03-02 21:00:00", "endTime": "2015-03-02 22:00:00"})", 2,
       "精彩预告：新闻"},
      {R"({"title": "新闻", "startTime": "2015-03-02 20:30:00", "endTime": "2015-03-02 21:00:00"})", 2,
       "精彩预告：新闻"},
      {R"({"title": "新闻", "startTime": "2015-03-02 20:00:00", "endTime": "2015-03-02 20:30:00"})", 2,
       "精彩预告：新闻"},
      {R"({"title": "新闻"})", 2, "精彩预告：新闻"},
      {R"({"title": "新闻", "startTime": "2015-03-02 19:30", "endTime": "2015-03-02 21:30:00"})", 2,
       "精彩预告：新闻"},
      {R"({"startTime": "2015-03-02 18:00:00", "endTime": "2015-03-02 19:00:00"})", 1, "精彩回看："},
      // The first spelling wins when both are there; a null one counts as missing.
      {R"({"startTime": "2015-03-02 21:00:00", "starttime": "2015-03-02 19:00:00", "endTime": "2015-03-02 22:00:00"})",
       2, "精彩预告："},
      {R"({"startTime": null, "starttime": "2015-03-02 19:00:00", "endTime": "2015-03-02 22:00:00"})", 0,
       "正在直播："},
  };
  for (const auto& c : cases) {
    auto item = MediaItem::initWithDictionary(json(c.dictionary));
    EXPECT_EQ(item->liveType(), c.liveType) << c.dictionary;
    // The caption is a prefix chosen by the type followed by the title; without a title the prefix
    // stands alone, colon included.
    EXPECT_EQ(item->liveCategoryTitleDescription(), c.caption) << c.dictionary;
  }

  // An item never filled from a dictionary reports 1 and has no date range, whereas one filled
  // from a dictionary without times reports 2.
  auto never = std::make_shared<MediaItem>();
  EXPECT_EQ(never->liveType(), 1);
  EXPECT_FALSE(never->dateRange());

  auto item = MediaItem::initWithDictionary(
      json(R"({"startTime": "2015-03-02 20:00:00", "endTime": "2015-03-02 21:00:00"})"));
  EXPECT_EQ(item->dateRange()->startDate(), at("2015-03-02 20:00:00"));
  // Moves now to 21:30:00, past the end at 21:00:00. The item was built while it was on air, so a
  // state fixed at that moment would still be 0.
  advance(3600);
  EXPECT_EQ(item->liveType(), 1);
}

TEST_F(MediaItemTest, ValidLiveItemOfAList) {
  // Going through a dictionary makes the times pass the same parsing as those sent by the service.
  auto make = [&](const char* title, const char* start, const char* end) {
    return MediaItem::initWithDictionary(fnd::Json{{"title", title}, {"startTime", start}, {"endTime", end}});
  };
  auto endedA = make("A", "2015-03-02 18:00:00", "2015-03-02 19:00:00");
  auto endedB = make("B", "2015-03-02 19:00:00", "2015-03-02 20:00:00");
  auto comingC = make("C", "2015-03-02 21:00:00", "2015-03-02 22:00:00");
  auto comingD = make("D", "2015-03-02 22:00:00", "2015-03-02 23:00:00");
  auto onAirE = make("E", "2015-03-02 20:00:00", "2015-03-02 21:00:00");
  auto onAirF = make("F", "2015-03-02 20:10:00", "2015-03-02 21:10:00");
  // An item on air wins, and of two the first in the list. Otherwise an ended item goes before a
  // coming one, and of two alike the later in the list is taken: A, B, C gives B, and C, D gives
  // D. Null entries are skipped, and an empty list gives null.
  struct Case {
    std::vector<std::shared_ptr<MediaItem>> items;
    std::shared_ptr<MediaItem> expected;
  } cases[] = {
      {{endedA, endedB, comingC}, endedB},
      {{comingC, comingD}, comingD},
      {{endedA, onAirE, onAirF}, onAirE},
      {{comingC, nullptr, endedA}, endedA},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    auto shown = validLiveMediaItem(c.items);
    // Comparing the pointers checks that the very object from the list comes back, not an equal
    // copy. The title serves only the failure message.
    EXPECT_EQ(shown, c.expected) << (shown ? *shown->title() : "<none>");
  }
}

}  // namespace
}  // namespace zt
