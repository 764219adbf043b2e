// The details that complete an on-demand page: the picture fallback, and a page delivered
// exactly once whatever the details and the fallback answer.
#include <gtest/gtest.h>

#include "tests/src/player/PlayModelFixture.hpp"
#include "tools/standin/HandlerRegistry.hpp"

namespace playt {
namespace {

// Lets a test choose the answer to the second details call alone, and read the attributes a
// recorded call asked for.
class DetailsChainTest : public PlayModelFixture {
 protected:
  // The next details call is answered by the stand-in as usual; the one after by `second`.
  void failTheFallback(standin::Fault second) {
    // Faults for the same call are used up in the order added, one for each call. This entry runs
    // the regular handler and so spends the first turn; without it, the first details call would
    // get the fault meant for the fallback.
    server->faults().add(
        {.f = "pinfo", .handler = standin::HandlerRegistry::find("/Internet", "program", "pinfo")});
    // The cases leave f unset, so the fault is aimed at the details call here.
    second.f = "pinfo";
    server->faults().add(std::move(second));
  }

  static std::string attrsOf(const standin::JournalEntry& call) { return call.params.at("otherAttrs"); }
};

// The callback notes the picture at the moment of delivery, and the same record is read again once
// everything is idle. Absent first and present later shows that the page did not wait for the
// fallback, and that the fallback fills the record the caller already holds.
TEST_F(DetailsChainTest, AMissingPictureIsFetchedInTheOtherFormAfterThePageWasDelivered) {
  struct Case {
    long playType;
    std::string contentId;
    std::string firstPicture;   // the key the first details call asks for
    std::string secondPicture;  // and the fallback
    std::string picturePath;
  };
  // zv1006 has no portrait picture, zv1005 no landscape one.
  const std::vector<Case> cases = {{1, "zv1006", "imgM7", "himgM7", "/images/banner3.png"},
                                   {4, "zv1005", "himgM7", "imgM7", "/images/poster5.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentId);
    // Each case counts and indexes its own calls, so those of the case before have to go.
    server->journal().clear();
    PageOutcome out;
    // Starts as a text, so a nullopt found later can only have been written by the callback.
    std::optional<std::string> pictureWhenDelivered = "not delivered";
    auto model = std::make_unique<VideoPlayModel>();
    model->requestDataByType(
        c.playType, ticket(c.contentId),
        [&](const std::shared_ptr<VideoPageInfo>& page) {
          ++out.finished;
          out.result = page;
          pictureWhenDelivered = page->detailsVideoInfo() ? page->detailsVideoInfo()->picURL() : "no details";
        },
        failedInto(out));
    // The model is dropped with the request still under way; the chain has to finish without its
    // owner.
    model.reset();
    waitUntilIdle();

    ASSERT_EQ(out.finished, 1);
    EXPECT_EQ(out.failed, 0);
    EXPECT_EQ(pictureWhenDelivered, std::nullopt) << "delivered before the fallback answered";
    auto seen = calls();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].f, "pinfo");
    // The commas on both sides match a whole attribute. Without them a search for imgM7 would also
    // succeed inside himgM7.
    EXPECT_NE(attrsOf(seen[1]).find("," + c.firstPicture + ","), std::string::npos);
    EXPECT_EQ(seen[2].f, "pinfo");
    EXPECT_NE(attrsOf(seen[2]).find("," + c.secondPicture + ","), std::string::npos);
    ASSERT_NE(out.result->detailsVideoInfo(), nullptr);
    EXPECT_EQ(out.result->detailsVideoInfo()->picURL(), server->baseUrl() + c.picturePath)
        << "the delivered record is completed";
  }
}

// zv1006 has no portrait picture, so the first details succeed and the fallback always runs.
// However it fails, the page keeps the details it has and only the picture stays absent.
TEST_F(DetailsChainTest, AFailingFallbackIsDroppedAndThePageComesOnce) {
  struct Case {
    std::string name;
    standin::Fault second;
  };
  const std::vector<Case> cases = {
      {"service refusal", {.body = R"({"code":5,"msg":"服务器忙"})"}},
      {"cut connection", {.closeAfterBytes = 0}},
      {"reply without info", {.body = R"({"code":0})"}},
      {"not JSON", {.body = "<html>busy</html>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    // A fault left over from the case before would take the turn of the regular answer queued
    // next.
    server->faults().clear();
    failTheFallback(c.second);

    PageOutcome page = requestPage(1, ticket("zv1006"));

    // Play information, details and fallback: the failed fallback is not tried again.
    EXPECT_EQ(calls().size(), 3u);
    EXPECT_EQ(page.finished, 1);
    EXPECT_EQ(page.failed, 0);
    ASSERT_NE(page.result->detailsVideoInfo(), nullptr);
    EXPECT_EQ(page.result->detailsVideoInfo()->title(), "竹林故事 Tales of the Bamboo Grove");
    EXPECT_EQ(page.result->detailsVideoInfo()->picURL(), std::nullopt);

    // The details on their own answer once too.
    server->faults().clear();
    failTheFallback(c.second);
    // Fetched without a page, the details still count as finished: a failed fallback is no failure
    // of the details themselves.
    DetailsOutcome details = fetchDetails("zv1006", true);
    EXPECT_EQ(details.finished, 1);
    EXPECT_EQ(details.failed, 0);
  }
}

TEST_F(DetailsChainTest, FailedDetailsStillDeliverThePageWithoutThem) {
  const std::vector<standin::Fault> faults = {
      {.f = "pinfo", .body = R"({"code":5,"msg":"服务器忙"})"},
      {.f = "pinfo", .closeAfterBytes = 0},
      {.f = "pinfo", .body = R"({"code":0,"info":"none"})"},
  };
  for (const auto& fault : faults) {
    // The cut connection has no body to show in the trace.
    SCOPED_TRACE(fault.body.value_or("cut"));
    server->faults().add(fault);

    PageOutcome out = requestPage(1, ticket("zv1001"));

    // Guards the use of the result below, which is null when no page came.
    ASSERT_EQ(out.finished, 1);
    EXPECT_EQ(out.failed, 0) << "a failure of the details does not reach the caller";
    EXPECT_EQ(out.result->title(), "山海之间 Between Mountains and Sea");
    EXPECT_EQ(out.result->qualityVideoList().size(), 3u);
    EXPECT_EQ(out.result->detailsVideoInfo(), nullptr);
  }
}

TEST_F(DetailsChainTest, DetailsOnTheirOwnReportTheirFailure) {
  struct Case {
    std::string name;
    standin::Fault fault;
    // A refusal passes on the service's own code and message. A reply with code 0 but without a
    // filled info object becomes -1 with a fixed text, so even {} is an error.
    long long code;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"service refusal", {.f = "pinfo", .body = R"({"code":5,"msg":"服务器忙"})"}, 5, "服务器忙"},
      {"reply without info", {.f = "pinfo", .body = R"({"code":0})"}, -1, "数据错误"},
      {"info of another kind", {.f = "pinfo", .body = R"({"code":0,"info":[1]})"}, -1, "数据错误"},
      {"empty info", {.f = "pinfo", .body = R"({"code":0,"info":{}})"}, -1, "数据错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    server->faults().add(c.fault);

    DetailsOutcome out = fetchDetails("zv1001", false);

    EXPECT_EQ(out.finished, 0);
    ASSERT_EQ(out.failed, 1);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->code, c.code);
    EXPECT_EQ(out.error->localizedDescription, c.text);
    EXPECT_EQ(calls().size(), 1u) << "no fallback after a failure";
  }
}

// One value of an unexpected kind must not spoil the record: the array title and the object length
// read as absent, the number 12 as "12", and the description beside them survives.
TEST_F(DetailsChainTest, DetailsValuesOfOtherKindsReadAsTextOrAbsent) {
  server->faults().add(
      {.f = "pinfo", .body = R"({"code":0,"info":{"title":["a"],"seriescount":12,"releasyear":null,
                          "description":"简介","imgM7":"http://img.example/p.png","length":{"m":30}}})"});

  DetailsOutcome out = fetchDetails("zv1001", true);

  ASSERT_EQ(out.finished, 1);
  const VideoInfo& details = *out.result;
  EXPECT_EQ(details.title(), std::nullopt);
  EXPECT_EQ(details.seriescount(), "12");
  EXPECT_EQ(details.releasyear(), std::nullopt);
  EXPECT_EQ(details.description(), "简介");
  EXPECT_EQ(details.lengths(), std::nullopt);
  EXPECT_EQ(details.picURL(), "http://img.example/p.png");
  EXPECT_EQ(calls().size(), 1u) << "a picture was there: no fallback";
}

}  // namespace
}  // namespace playt
