// Malformed play-information and episode replies, the episode order, and the related page.
#include <gtest/gtest.h>

#include "tests/src/player/PlayModelFixture.hpp"

namespace playt {
namespace {

// The fixture supplies the server, the request helpers and outcomes that count finished and failed
// callbacks, so a test can tell one callback from none or from two.
class RepliesTest : public PlayModelFixture {};

// Two kinds of failure are kept apart. A body that is not a JSON object gives code 0; an object
// whose info is missing, empty or of the wrong kind, or whose videos is neither a list nor null,
// gives -1. Missing or null videos still make a page.
TEST_F(RepliesTest, AMalformedPlayInformationReplyGivesAClearErrorOrAPageOfWhatIsThere) {
  struct Case {
    std::string name;
    std::string body;
    long long code;  // of the error; 1 for a page
    std::string text;
    std::size_t streams = 0;
  };
  const std::vector<Case> cases = {
      {"no info", R"({"code":0,"msg":""})", -1, "数据错误"},
      {"null info", R"({"code":0,"info":null})", -1, "数据错误"},
      {"info a list", R"({"code":0,"info":[{"title":"x"}]})", -1, "数据错误"},
      {"info a text", R"({"code":0,"info":"x"})", -1, "数据错误"},
      {"empty info", R"({"code":0,"info":{}})", -1, "数据错误"},
      {"streams a text", R"({"code":0,"info":{"title":"x","videos":"none"}})", -1, "数据错误"},
      {"streams an object", R"({"code":0,"info":{"title":"x","videos":{"playUrl":"u"}}})", -1, "数据错误"},
      {"not JSON", "<html>busy</html>", 0, "无数据"},
      {"a bare list", "[1,2]", 0, "无数据"},
      {"cut short", R"({"code":0,"info":{"title":)", 0, "无数据"},
      // What is there is kept; what is not stays unset.
      {"no streams", R"({"code":0,"info":{"title":"x"}})", 1, "", 0},
      {"null streams", R"({"code":0,"info":{"title":"x","videos":null}})", 1, "", 0},
      {"streams with strays",
       R"({"code":0,"info":{"title":"x","videos":[7,"u",null,[],{},{"playUrl":"u"}]}})", 1, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the body of this one call, and has to be set before the request goes out.
    server->faults().add({.f = "mobileLivePlayInfo", .body = c.body});

    // Kind 0 asks mobileLivePlayInfo, the call the fault names; the next test uses kind 1, which
    // asks mobilePlayInfo.
    PageOutcome out = requestPage(0, ticket("live01"));

    if (c.code == 1) {
      // ASSERT because the result is read below. In a test body it ends the whole test, so the
      // remaining cases do not run.
      ASSERT_EQ(out.finished, 1);
      EXPECT_EQ(out.failed, 0);
      EXPECT_EQ(out.result->title(), "x");
      EXPECT_EQ(out.result->qualityVideoList().size(), c.streams);
      continue;
    }
    EXPECT_EQ(out.finished, 0);
    ASSERT_EQ(out.failed, 1);
    // Guards the two reads of the error that follow.
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->code, c.code);
    EXPECT_EQ(out.error->localizedDescription, c.text);
  }
}

// Numbers where text is expected are turned into text, 12 into "12" and 30.5 into "30.5". Null,
// objects, lists and booleans leave a text field unset instead of failing the page, and a null
// playLimit reads as false.
TEST_F(RepliesTest, APageWithNullsAndOtherKindsLeavesThoseFieldsUnset) {
  server->faults().add(
      {.f = "mobilePlayInfo", .body = R"({"code":0,"info":{"title":12,"playLimit":null,"length":30.5,
                          "productid":{"id":"p"},"tags":true,"addtime":null,
                          "videos":[{"length":null,"playUrl":["u"],"quality":"标清","qualityid":"2"}]}})"});

  PageOutcome out = requestPage(1, ticket("zv1001"));

  ASSERT_EQ(out.finished, 1);
  const VideoPageInfo& page = *out.result;
  EXPECT_EQ(page.title(), "12");
  EXPECT_FALSE(page.playLimit());
  EXPECT_EQ(page.lengthss(), "30.5");
  EXPECT_EQ(page.producetId(), std::nullopt);
  EXPECT_EQ(page.tags(), std::nullopt);
  EXPECT_EQ(page.addTime(), std::nullopt);
  // The stream stays in the list although its length and address are unusable, so users of the
  // list must expect a stream without a playUrl.
  ASSERT_EQ(page.qualityVideoList().size(), 1u);
  EXPECT_EQ(page.qualityVideoList()[0]->duration(), std::nullopt);
  EXPECT_EQ(page.qualityVideoList()[0]->playUrl(), std::nullopt);
  EXPECT_EQ(page.qualityVideoList()[0]->quaityId(), "2");
  // Only the play-information call was given a replacement body, so the details still come from
  // the server's own data.
  EXPECT_NE(page.detailsVideoInfo(), nullptr) << "the details of zv1001 still complete it";
}

// The order must be numeric: sorted as text, episodes 10 to 12 would come right after 1.
TEST_F(RepliesTest, EpisodesComeLowestNumberFirst) {
  SeriesOutcome out = fetchSeries("zv1001");

  ASSERT_EQ(out.finished, 1);
  ASSERT_EQ(out.result.size(), 12u);
  for (std::size_t i = 0; i < out.result.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // Content ids pad the number to two digits, zv1001e01 up to zv1001e12, while seriesId stays
    // unpadded.
    const std::string id = "zv1001e" + std::string(number.size() < 2 ? "0" : "") + number;
    EXPECT_EQ(out.result[i]->seriesId(), std::to_string(i + 1));
    EXPECT_EQ(out.result[i]->contentId(), id);
    EXPECT_EQ(out.result[i]->title(), "山海之间 第" + std::to_string(i + 1) + "集");
    // Empty, not unset: the two are different values of this optional field.
    EXPECT_EQ(out.result[i]->productId(), "");
  }
  auto seen = calls();
  // One request brings all twelve, since it asks for page 1 with a size of 1000.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ac, "program");
  EXPECT_EQ(seen[0].f, "programSearch");
  EXPECT_EQ(seen[0].params.at("contentid"), "zv1001");
  // The extra attributes have to be asked for by name in this one comma-separated value.
  EXPECT_EQ(seen[0].params.at("otherAttrs"), "contentId,productId");
  for (const auto& [key, value] : std::map<std::string, std::string>{{"lan", "1"},
                                                                     {"eggpain", "true"},
                                                                     {"orderby", "createtime"},
                                                                     {"pno", "1"},
                                                                     {"psize", "1000"},
                                                                     {"ptype", "1"}})
    EXPECT_EQ(seen[0].params.at(key), value) << key;

  // A programme without episodes, and no content id at all.
  for (const std::optional<std::string>& id :
       {std::optional<std::string>("zv1006"), std::optional<std::string>()}) {
    // The journal still holds earlier requests; clearing it makes the count below cover this fetch
    // alone.
    server->journal().clear();
    SeriesOutcome none = fetchSeries(id);
    // Having no episodes is a success with an empty list, and a missing id is still sent, as an
    // empty contentid.
    EXPECT_EQ(none.finished, 1);
    EXPECT_TRUE(none.result.empty());
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].params.at("contentid"), id.value_or(""));
  }
}

// Absent or null info and data mean an empty list, the wrong kind of either means error -1, and a
// code sent by the server, such as 5, is passed on unchanged.
TEST_F(RepliesTest, EpisodeRepliesOfEveryShape) {
  struct Case {
    std::string name;
    std::string body;
    std::vector<std::string> titles;  // of the episodes, in order
    long long code = 0;               // of the error, when not 0
  };
  const std::vector<Case> cases = {
      {"numbers out of order",
       R"({"code":0,"info":{"data":[{"seriesId":3,"title":"c"},{"seriesId":1,"title":"a"},
        {"seriesId":2,"title":"b"}]}})",
       {"a", "b", "c"}},
      // Equal numbers come out in the reverse of the reply's order; texts of numbers count as
      // numbers, episode 10 after 9.
      {"equal and text numbers",
       R"({"code":0,"info":{"data":[{"seriesId":1,"title":"x"},{"seriesId":"10",
        "title":"ten"},{"seriesId":1,"title":"y"},{"seriesId":"9","title":"nine"}]}})",
       {"y", "x", "nine", "ten"}},
      {"strays skipped",
       R"({"code":0,"info":{"data":[1,"a",null,[],{"title":"only","seriesId":1}]}})",
       {"only"}},
      {"no info", R"({"code":0})", {}},
      {"null info", R"({"code":0,"info":null})", {}},
      {"no data", R"({"code":0,"info":{"total":0}})", {}},
      {"null data", R"({"code":0,"info":{"data":null}})", {}},
      {"info a text", R"({"code":0,"info":"x"})", {}, -1},
      {"info a list", R"({"code":0,"info":[{"title":"a"}]})", {}, -1},
      {"data a text", R"({"code":0,"info":{"data":"x"}})", {}, -1},
      {"data an object", R"({"code":0,"info":{"data":{"title":"a"}}})", {}, -1},
      {"refused", R"({"code":5,"msg":"服务器忙"})", {}, 5},
      {"not JSON", "<html/>", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = "programSearch", .body = c.body});

    SeriesOutcome out = fetchSeries("zv1001");

    // The unreadable body fails with code 0, which in this table also stands for success, so that
    // case has to be picked out by name.
    const bool fails = c.code != 0 || c.name == "not JSON";
    EXPECT_EQ(out.finished, fails ? 0 : 1);
    EXPECT_EQ(out.failed, fails ? 1 : 0);
    if (fails) {
      ASSERT_TRUE(out.error.has_value());
      EXPECT_EQ(out.error->code, c.code);
      continue;
    }
    std::vector<std::string> titles;
    // An episode without a title shows up as "?" in the comparison instead of being read while
    // unset.
    for (const auto& episode : out.result) titles.push_back(episode->title().value_or("?"));
    EXPECT_EQ(titles, c.titles);
  }
}

// The programme id and the second argument differ between the two calls, yet neither reaches the
// request: the parameters are equal and hold no contentid.
TEST_F(RepliesTest, TheRelatedPageIsTheSameRequestForEveryProgramme) {
  ReplyOutcome first = fetchRelated("zv1001", "");
  ReplyOutcome second = fetchRelated("zv1002", "pk01");

  ASSERT_EQ(first.finished, 1);
  ASSERT_EQ(second.finished, 1);
  EXPECT_EQ(first.result, second.result);
  // The pointer looks into first.result, so it is good only while that outcome lives.
  const fnd::Json* data = fnd::json::array(first.result["info"], "data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size(), 5u);
  EXPECT_EQ((*data)[0]["contentId"], "zv1003");

  auto seen = calls();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].params, seen[1].params);
  EXPECT_EQ(seen[0].ac, "index");
  EXPECT_EQ(seen[0].f, "getNewCPSIndex");
  EXPECT_EQ(seen[0].params.at("path"), "/clt4/4G/2015xzym/whxqy/xgdtjnr/index.json");
  EXPECT_EQ(seen[0].params.at("lan"), "1");
  EXPECT_EQ(seen[0].params.at("pcode"), "4");
  EXPECT_EQ(seen[0].params.at("type"), "homeIndex");
  EXPECT_EQ(seen[0].params.count("contentid"), 0u);

  // Matched by ac alone, unlike the other faults here, which name f. It is added after the two
  // good fetches so that it touches only the third.
  server->faults().add({.ac = "index", .body = R"({"code":5,"msg":"服务器忙"})"});
  ReplyOutcome failed = fetchRelated("zv1001", "");
  EXPECT_EQ(failed.finished, 0);
  ASSERT_EQ(failed.failed, 1);
  EXPECT_EQ(failed.error->code, 5);
}

}  // namespace
}  // namespace playt
