// The programme on air now, asked of the stand-in and written into the caller's own items.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/MediaItem.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

class LiveViewModelTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    server = std::make_unique<standin::StandinServer>(
        standin::Settings{"live-app", "live-secret", "|"},
        std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
    ASSERT_TRUE(server->start(0).ok());
    ZEVO_API::resetService();
    ZEVO_DataManager::sharedDataManager().cancelAllRequest();
    DataCenter::resetSharedDataCenter();
    ZEVO_API::setTestDomain(server->baseUrl());
    ZEVO_API::initAPI("live-app", "live-device", "live-secret", "4", "1", "ch-1", "zevo", "token-1");
    fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
  }
  void TearDown() override {
    ZEVO_DataManager::sharedDataManager().cancelAllRequest();
    ZEVO_API::resetService();
    DataCenter::resetSharedDataCenter();
    server.reset();
    zt::UiTest::TearDown();
  }
  static std::shared_ptr<MediaItem> channel(const std::string& id, const std::string& title) {
    return MediaItem::initWithDictionary({{"liveId", id}, {"title", title}});
  }
  std::unique_ptr<standin::StandinServer> server;
};

TEST_F(LiveViewModelTest, NowOnAirIsWrittenIntoTheItems) {
  LiveViewModel model;
  LiveViewModel::ItemList list = {channel("lv1", "一台"), channel("lv9", "九台"), channel("lv2", "二台")};
  std::optional<LiveViewModel::ItemList> got;
  int failed = 0;
  model.requestCurrentLiveParamByLiveID(
      "lv1,lv2", list, [&](const LiveViewModel::ItemList& l) { got = l; }, [&] { ++failed; });
  ASSERT_TRUE(runUntil([&] { return got || failed; }, 10));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 3u);
  EXPECT_EQ((*got)[0], list[0]);
  EXPECT_EQ(list[0]->title(), "午间新闻");
  EXPECT_EQ(list[0]->duration(), 3600);
  EXPECT_TRUE(list[0]->isrecord());
  EXPECT_EQ(list[0]->pid(), "lv1-1");
  ASSERT_TRUE(list[0]->startTime() && list[0]->endTime());
  EXPECT_EQ(*list[0]->endTime() - *list[0]->startTime(), std::chrono::hours(1));
  EXPECT_EQ(list[1]->title(), "九台");  // no answer for this channel
  EXPECT_EQ(list[2]->title(), "纪录片：山海之间");
}

TEST_F(LiveViewModelTest, AnEmptyListFailsWithoutAsking) {
  LiveViewModel model;
  int failed = 0;
  model.requestCurrentLiveParamByLiveID("lv1", {}, {}, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  settle();
  EXPECT_TRUE(server->journal().entries().empty());

  // A failed request reports without an error too.
  server->faults().add({.f = "nowProgram", .body = "<html>"});
  bool done = false;
  model.requestCurrentLiveParamByLiveID(
      "lv1", {channel("lv1", "一台")}, [&](const LiveViewModel::ItemList&) { done = true; },
      [&] {
        ++failed;
        done = true;
      });
  ASSERT_TRUE(runUntil([&] { return done; }, 10));
  EXPECT_EQ(failed, 2);
}

TEST(LiveNowPlayingMerge, FirstMatchingEntryWins) {
  auto item = MediaItem::initWithDictionary({{"liveId", "12"}, {"title", "频道"}});
  auto other = MediaItem::initWithDictionary({{"liveId", "123"}, {"title", "另一个"}});
  LiveViewModel::mergeNowPlaying(fnd::Json::array({{{"liveid", "12"}, {"title", "第一"}, {"state", "2"}},
                                                   {{"liveid", "12"}, {"title", "第二"}},
                                                   "not an entry"}),
                                 {item, other, nullptr});
  EXPECT_EQ(item->title(), "第一");
  EXPECT_EQ(item->state(), 2);
  EXPECT_EQ(other->title(), "另一个");
}

}  // namespace
