// Several play-information chains at once, replies that the data centre turns into
// notifications, and a chain whose queued steps are cancelled: each caller gets its own page,
// at most once.
#include <gtest/gtest.h>

#include "src/datacenter/DataCenter.hpp"
#include "tests/src/player/PlayModelFixture.hpp"

namespace playt {
namespace {

class ChainOrderTest : public PlayModelFixture {};

TEST_F(ChainOrderTest, ChainsStartedTogetherEachCompleteTheirOwnPageOnce) {
  PageOutcome onDemand, download, live;
  {
    VideoPlayModel model;
    model.requestDataByType(1, ticket("zv1001"), finishedInto(onDemand), failedInto(onDemand));
    model.requestDataByType(4, ticket("zv1003"), finishedInto(download), failedInto(download));
    model.requestDataByType(0, ticket("live01"), finishedInto(live), failedInto(live));
  }
  waitUntilIdle();

  for (const PageOutcome* out : {&onDemand, &download, &live}) {
    EXPECT_EQ(out->finished, 1);
    EXPECT_EQ(out->failed, 0);
  }
  // One request at a time: the details of the first two follow all three play requests.
  std::vector<std::string> order;
  for (const auto& call : calls())
    order.push_back(call.f + ":" + (call.params.count("contentid") ? call.params.at("contentid") : ""));
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[3], "pinfo:zv1001");
  EXPECT_EQ(order[4], "pinfo:zv1003");
  ASSERT_TRUE(onDemand.result && onDemand.result->detailsVideoInfo());
  ASSERT_TRUE(download.result && download.result->detailsVideoInfo());
  EXPECT_EQ(onDemand.result->detailsVideoInfo()->contentId(), "zv1001");
  EXPECT_EQ(download.result->detailsVideoInfo()->contentId(), "zv1003");
  EXPECT_EQ(onDemand.result->title(), "山海之间 Between Mountains and Sea");
  EXPECT_EQ(download.result->title(), "江南小馆 A Small Kitchen in Jiangnan");
  EXPECT_EQ(live.result->detailsVideoInfo(), nullptr);
}

TEST_F(ChainOrderTest, LogInAndPurchaseRepliesEndTheChainOnce) {
  struct Case {
    std::string name;
    std::string f;
    std::string body;
    bool page;  // whether the page still comes (a refusal of the details only)
  };
  const std::vector<Case> cases = {
      {"play information needs a log-in", "mobilePlayInfo", R"({"code":917,"msg":"请登录"})", false},
      {"play information needs a purchase", "mobilePlayInfo", R"({"code":136,"msg":"请购买"})", false},
      {"details need a log-in", "pinfo", R"({"code":30902,"msg":"请登录"})", true},
      {"details need a purchase", "pinfo", R"({"code":136,"msg":"请购买"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = c.f, .body = c.body});

    PageOutcome out = requestPage(1, ticket("zv1001"));

    EXPECT_EQ(out.finished + out.failed, 1);
    EXPECT_EQ(out.finished, c.page ? 1 : 0);
    if (c.page) {
      EXPECT_EQ(out.result->detailsVideoInfo(), nullptr);
    }
  }
}

TEST_F(ChainOrderTest, CancellingWhatWaitsLeavesNoLateAnswer) {
  // The detail screen leaves while the first play request is in flight and the second waits.
  // The service client cannot stop a request already sent: that one still answers, once.
  PageOutcome first, second;
  {
    VideoPlayModel model;
    model.requestDataByType(1, ticket("zv1001"), finishedInto(first), failedInto(first));
    model.requestDataByType(1, ticket("zv1002"), finishedInto(second), failedInto(second));
  }
  DataCenter::sharedDataCenter().cancelAllRequest();
  ASSERT_TRUE(runUntil([&] { return first.finished + first.failed == 1; }));
  waitUntilIdle();
  advance(1);
  waitUntilIdle();

  // The waiting chain never answers, and nothing of it leaves.
  EXPECT_EQ(first.finished + first.failed, 1);
  EXPECT_EQ(second.finished + second.failed, 0);
  for (const auto& call : calls()) EXPECT_NE(call.params.at("contentid"), "zv1002");
}

}  // namespace
}  // namespace playt
