// The live programme with a flash sale, as the detail screen asks for it over the stand-in.
#include <gtest/gtest.h>

#include "src/live/LivePlayDetailModel.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "tests/src/detail/DetailFixture.hpp"

namespace dt {
namespace {

using LivePlayDetailModelTest = DetailFixture;

TEST_F(LivePlayDetailModelTest, TheLiveProgrammeWithItsActivity) {
  struct Case {
    const char* name;
    // When this has no value the request is made without a live id. A case with an activity id
    // expects success, and one without expects an error.
    std::optional<std::string> liveId;
    std::optional<std::string> body;  // the stand-in's answer in place of its own
    std::optional<std::string> activityId;
    long long errorCode;
    const char* errorText;
  };
  // A reply with code 0 is still a failure if it yields no activity id, whether info is absent, is
  // an array or holds an empty id. These report code 0 with a fixed text. A refusal by the service
  // passes on its own code and message, here 51.
  const Case cases[] = {
      {"a channel with a sale", "live01", std::nullopt, "act-501", 0, ""},
      {"a channel without", "live03", std::nullopt, std::nullopt, 0, "无活动信息"},
      {"no info at all", "live01", R"({"code":0})", std::nullopt, 0, "无活动信息"},
      {"info of the wrong kind", "live01", R"({"code":0,"info":[1,2]})", std::nullopt, 0, "无活动信息"},
      {"an empty activity id", "live01", R"({"code":0,"info":{"liveid":"live01","activityid":""}})",
       std::nullopt, 0, "无活动信息"},
      {"a refusal", "live01", R"({"code":51,"msg":"频道不存在"})", std::nullopt, 51, "频道不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the journal holds this request alone and an unused fault
    // cannot answer the next one.
    server->journal().clear();
    server->faults().clear();
    if (c.body) server->faults().add({.f = "liveProgramInfo", .times = 1, .body = c.body});
    LivePlayDetailModel model;
    std::shared_ptr<LiveMediaInfo> got;
    std::optional<ServiceError> error;
    // Counted in both callbacks, so a total of 1 means that exactly one of them ran, and only
    // once.
    int answers = 0;
    model.queryLiveProgrameInfoWithLiveID(
        c.liveId,
        [&](const std::shared_ptr<LiveMediaInfo>& info) {
          ++answers;
          got = info;
        },
        [&](const std::optional<ServiceError>& e) {
          ++answers;
          error = e;
        });
    // The callbacks write to variables of this loop pass, so the replies must be in before the
    // pass ends.
    waitForReplies();
    EXPECT_EQ(answers, 1);
    if (c.activityId) {
      ASSERT_TRUE(got);
      EXPECT_EQ(got->activityid(), c.activityId);
      EXPECT_EQ(got->liveId(), c.liveId);
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->code, c.errorCode);
      EXPECT_EQ(error->localizedDescription, c.errorText);
    }
    auto entries = server->journal().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].params["liveid"], c.liveId.value_or(""));
    EXPECT_EQ(entries[0].params["livetime"].size(), 14u) << "now as yyyyMMddHHmmss";
  }
}

TEST_F(LivePlayDetailModelTest, WithoutALiveIdNeitherParameterIsSent) {
  LivePlayDetailModel model;
  int failures = 0;
  // The success callback is null, which is fine here because the call ends in the failure
  // callback. The request is still sent once, and the missing id also leaves out the time.
  model.queryLiveProgrameInfoWithLiveID(std::nullopt, nullptr, [&](const auto&) { ++failures; });
  waitForReplies();
  EXPECT_EQ(failures, 1);
  auto entries = server->journal().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].params.count("liveid"));
  EXPECT_FALSE(entries[0].params.count("livetime"));
}

}  // namespace
}  // namespace dt
