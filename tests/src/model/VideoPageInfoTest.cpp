/*
 * Checks how play-information, detail and episode replies become page and video records. Each test
 * parses literal JSON with the json helper, passes it to one static factory and compares the
 * accessors with the expected texts. The replies mix kinds on purpose: a number is expected as its
 * text, an absent or null value as an empty optional, and a reply of the wrong shape as an empty
 * list instead of a failure. The episode tests also fix the order of the returned list, which
 * differs from the order in the reply.
 */
#include <gtest/gtest.h>

#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using VideoPageInfoTest = ModelTest;
using Texts = std::vector<std::optional<std::string>>;

// Reduces the list to its ids so that one comparison covers the whole order. An episode without an
// id keeps its place as nullopt, so the position of absent ids is checked too.
Texts seriesIds(const std::vector<std::shared_ptr<VideoInfo>>& episodes) {
  Texts ids;
  for (const auto& e : episodes) ids.push_back(e->seriesId());
  return ids;
}

TEST_F(VideoPageInfoTest, PlayInfoGivesOneStreamPerVideoInReplyOrder) {
  auto page = VideoPageInfo::pageWithPlayInfo(json(R"({
    "addtime": "2015-03-01 10:00:00", "channelid": "ch-1", "playLimit": "1", "tags": "纪录",
    "title": "河西走廊", "productid": "p-2", "length": 2700,
    "videos": [
      {"length": 2700, "playUrl": "http://v.test/sd.m3u8", "quality": "流畅", "qualityid": 2, "vid": "v-1"},
      {"length": "2700", "playUrl": "http://v.test/hd.m3u8", "quality": "高清", "qualityid": "8", "vid": "v-2"},
      "not a stream",
      {"length": 2700.5, "playUrl": "http://v.test/or.m3u8", "quality": "原画", "qualityid": 4096}
    ]
  })"),
                                              "c-9", "pid-3");
  EXPECT_EQ(page->addTime(), "2015-03-01 10:00:00");
  EXPECT_EQ(page->channelid(), "ch-1");
  EXPECT_TRUE(page->playLimit());
  EXPECT_EQ(page->tags(), "纪录");
  EXPECT_EQ(page->title(), "河西走廊");
  EXPECT_EQ(page->producetId(), "p-2");
  EXPECT_EQ(page->lengthss(), "2700");
  EXPECT_EQ(page->contentId(), "c-9");
  EXPECT_EQ(page->currentPid(), "pid-3");

  const auto& streams = page->qualityVideoList();
  // Four entries come in and the bare string is skipped, so index 2 is the stream with id 4096.
  // The assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(streams.size(), 3u);
  EXPECT_EQ(streams[0]->playUrl(), "http://v.test/sd.m3u8");
  EXPECT_EQ(streams[0]->qualityName(), "流畅");
  EXPECT_EQ(streams[0]->quaityId(), "2");
  EXPECT_EQ(streams[0]->vid(), "v-1");
  EXPECT_EQ(streams[0]->duration(), "2700");
  EXPECT_EQ(streams[1]->qualityName(), "高清");
  EXPECT_EQ(streams[1]->quaityId(), "8");
  // The number 2700 and the text "2700" read the same, while 2700.5 below keeps its fraction
  // instead of being rounded.
  EXPECT_EQ(streams[1]->duration(), "2700");
  EXPECT_EQ(streams[2]->quaityId(), "4096");
  EXPECT_EQ(streams[2]->duration(), "2700.5");
  // The last entry has no vid key; it must read as absent, not as an empty text.
  EXPECT_FALSE(streams[2]->vid());

  // With videos absent, null or an object, or with a reply that is no object at all, the factory
  // must still return a page: the result is dereferenced here without a check.
  for (const char* info :
       {R"({"title": "x"})", R"({"videos": null})", R"({"videos": {"a": 1}})", "null", "[]"}) {
    SCOPED_TRACE(info);
    EXPECT_TRUE(
        VideoPageInfo::pageWithPlayInfo(json(info), std::nullopt, std::nullopt)->qualityVideoList().empty());
  }
}

TEST_F(VideoPageInfoTest, PlayLimitIsTheFlagValueAndNullIsNo) {
  struct Case {
    const char* value;
    // The number and the text forms agree: 1 and "1" limit, 0 and "0" do not. A test for mere
    // presence would get "0" wrong.
    bool limited;
  } cases[] = {{"null", false}, {"\"1\"", true}, {"\"0\"", false}, {"1", true}, {"0", false}, {"true", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The value is pasted in as raw JSON, so its quotes count: "\"1\"" gives {"playLimit": "1"}
    // and "1" gives {"playLimit": 1}.
    auto page =
        VideoPageInfo::pageWithPlayInfo(json(std::string(R"({"playLimit": )") + c.value + "}"), {}, {});
    EXPECT_EQ(page->playLimit(), c.limited);
  }
  // A missing key reads like null, as not limited.
  EXPECT_FALSE(VideoPageInfo::pageWithPlayInfo(json(R"({"title": "x"})"), {}, {})->playLimit());
}

TEST_F(VideoPageInfoTest, DetailTakesThePictureAskedForAndTheCreditsOnlyForPortrait) {
  const fnd::Json info = json(R"({
    "title": "河西走廊", "categoryName": "纪录片", "subcategoryName": "历史", "seriescount": 10,
    "description": "丝路", "releasyear": "2015", "cast": "旁白", "imgM7": "http://i.test/p.jpg",
    "himgM7": "http://i.test/h.jpg", "director": "导演", "guests": "嘉宾", "host": "主持",
    "updatetime": "2015-03-01", "originalcountry": "中国", "contentId": "c-1", "contenttype": "2",
    "length": 2700, "productId": "p-2"
  })");
  // True selects imgM7 as the picture and lets the credits through. The numeric seriescount and
  // length come out as texts.
  auto portrait = VideoInfo::detailWithDictionary(info, true);
  EXPECT_EQ(portrait->title(), "河西走廊");
  EXPECT_EQ(portrait->categoryName(), "纪录片");
  EXPECT_EQ(portrait->subcategoryName(), "历史");
  EXPECT_EQ(portrait->seriescount(), "10");
  EXPECT_EQ(portrait->description(), "丝路");
  EXPECT_EQ(portrait->releasyear(), "2015");
  EXPECT_EQ(portrait->cast(), "旁白");
  EXPECT_EQ(portrait->picURL(), "http://i.test/p.jpg");
  EXPECT_EQ(portrait->director(), "导演");
  EXPECT_EQ(portrait->guests(), "嘉宾");
  EXPECT_EQ(portrait->host(), "主持");
  EXPECT_EQ(portrait->updatetime(), "2015-03-01");
  EXPECT_EQ(portrait->originalcountry(), "中国");
  EXPECT_EQ(portrait->contentId(), "c-1");
  EXPECT_EQ(portrait->contenttype(), "2");
  EXPECT_EQ(portrait->lengths(), "2700");
  EXPECT_EQ(portrait->productId(), "p-2");

  // The same reply read with false takes himgM7, and the credits stay absent although the reply
  // holds them.
  auto landscape = VideoInfo::detailWithDictionary(info, false);
  EXPECT_EQ(landscape->picURL(), "http://i.test/h.jpg");
  EXPECT_EQ(landscape->title(), "河西走廊");
  EXPECT_FALSE(landscape->director());
  EXPECT_FALSE(landscape->originalcountry());

  // Without the picture asked for, a second reply fills it from the other key.
  auto noPicture =
      VideoInfo::detailWithDictionary(json(R"({"title": "x", "himgM7": "http://i.test/h.jpg"})"), true);
  EXPECT_FALSE(noPicture->picURL());
  // The flag repeats the form asked for first, so true makes the fill read himgM7. With both keys
  // present the result is h.jpg, not p.jpg.
  noPicture->fillPictureFromSecondDetail(
      json(R"({"imgM7": "http://i.test/p.jpg", "himgM7": "http://i.test/h.jpg"})"), true);
  EXPECT_EQ(noPicture->picURL(), "http://i.test/h.jpg");
}

TEST_F(VideoPageInfoTest, EpisodesSortHighestFirstWithNumbersByValue) {
  struct Case {
    const char* data;
    // Ids expected from the highest down. By value 11, 10, 9, 2 is right, where a comparison of
    // texts would put 9 first. "007" counts as 7 and so falls between 10 and -1. "1.5" and "+3" as
    // texts are not whole numbers, so they follow 12, and '1' sorts above '+'. Null, missing and
    // array ids come last.
    Texts order;
  } cases[] = {
      {R"([{"seriesId": 1}, {"seriesId": 3}, {"seriesId": 2}])", {"3", "2", "1"}},
      {R"([{"seriesId": 9}, {"seriesId": 10}, {"seriesId": 2}, {"seriesId": 11}])", {"11", "10", "9", "2"}},
      {R"([{"seriesId": "9"}, {"seriesId": "10"}, {"seriesId": "1"}, {"seriesId": "11"}])",
       {"11", "10", "9", "1"}},
      {R"([{"seriesId": "9"}, {"seriesId": 10}, {"seriesId": "12"}, {"seriesId": 2.5}])",
       {"12", "10", "9", "2.5"}},
      {R"([{"seriesId": "007"}, {"seriesId": "10"}, {"seriesId": "-1"}])", {"10", "007", "-1"}},
      // Texts that are not whole numbers compare character by character and follow the numbers.
      {R"([{"seriesId": "b"}, {"seriesId": "c"}, {"seriesId": "a"}])", {"c", "b", "a"}},
      {R"([{"seriesId": "20150302"}, {"seriesId": "上"}, {"seriesId": 3}, {"seriesId": "10a"}, {"seriesId": "9a"}])",
       {"20150302", "3", "上", "9a", "10a"}},
      {R"([{"seriesId": "1.5"}, {"seriesId": "12"}, {"seriesId": "+3"}])", {"12", "1.5", "+3"}},
      {R"([{"seriesId": null}, {"seriesId": 2}, {"title": "no id"}, {"seriesId": [1]}])",
       {"2", std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    auto info = json(std::string(R"({"data": )") + c.data + "}");
    EXPECT_EQ(seriesIds(VideoInfo::episodesWithInfo(info)), c.order);
  }
}

// The text "2" and the number 2 are equal as sort keys, so the sort has to be stable: A stays
// before B as in the reply, and 1 follows both. The bare string between them is skipped.
TEST_F(VideoPageInfoTest, EpisodesKeepTheirFieldsAndEqualNumbersTheirReplyOrder) {
  auto episodes = VideoInfo::episodesWithInfo(json(R"({"data": [
    {"seriesId": 1, "title": "上集", "contentId": "c-1", "productId": "p"},
    {"seriesId": "2", "title": "下集 A", "contentId": "c-2a", "productId": "p"},
    "not an episode",
    {"seriesId": 2, "title": "下集 B", "contentId": "c-2b", "productId": "p"}
  ]})"));
  ASSERT_EQ(episodes.size(), 3u);
  EXPECT_EQ(episodes[0]->title(), "下集 A");
  EXPECT_EQ(episodes[0]->contentId(), "c-2a");
  EXPECT_EQ(episodes[1]->title(), "下集 B");
  EXPECT_EQ(episodes[2]->seriesId(), "1");
  EXPECT_EQ(episodes[2]->productId(), "p");

  // Without an array under data there are no episodes, and a reply that is null or an array itself
  // must not fail either.
  for (const char* info : {"{}", R"({"data": null})", R"({"data": "1,2"})", "null", "[]"}) {
    EXPECT_TRUE(VideoInfo::episodesWithInfo(json(info)).empty()) << info;
  }
}

// Ids outside the table, such as 4 or -2, give an empty name. The table is separate from the name
// a stream carries: in the first test id 2 reads 流畅 from its reply, while here it gives 标清.
TEST_F(VideoPageInfoTest, QualityNamesByTheirIds) {
  struct Case {
    long id;
    const char* name;
  } cases[] = {{2, "标清"}, {8, "高清"}, {16, "超清"}, {4096, "原画"}, {0, ""}, {4, ""}, {-2, ""}};
  for (const auto& c : cases) EXPECT_EQ(VideoInfo::qualityNameForId(c.id), c.name) << c.id;
}

}  // namespace
}  // namespace zt
