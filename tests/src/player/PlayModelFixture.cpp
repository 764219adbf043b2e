#include "tests/src/player/PlayModelFixture.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace playt {

namespace {

constexpr const char* kAppId = "play-app";
constexpr const char* kSecret = "play-secret";

void resetManager(bool oneByOne) {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(oneByOne);
}

}  // namespace

std::unique_ptr<standin::StandinServer> PlayModelFixture::server;

void PlayModelFixture::SetUpTestSuite() {
  server = std::make_unique<standin::StandinServer>(
      standin::Settings{kAppId, kSecret, "|"}, std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void PlayModelFixture::TearDownTestSuite() {
  server.reset();
}

void PlayModelFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  ZEVO_API::resetService();
  resetManager(true);
  DataCenter::resetSharedDataCenter();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI(kAppId, "play-device", kSecret, "4", "1", "ch-1", "4", "token-1");
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
}

void PlayModelFixture::TearDown() {
  resetManager(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  zt::UiTest::TearDown();
}

std::shared_ptr<VCAirPortTicket> PlayModelFixture::ticket(std::optional<std::string> url,
                                                          std::optional<std::string> extraUrl) {
  auto made = std::make_shared<VCAirPortTicket>();
  made->setUrl(std::move(url));
  made->setExtraUrl(std::move(extraUrl));
  return made;
}

void PlayModelFixture::waitUntilIdle() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  EXPECT_TRUE(
      runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }));
  settle();
}

template <typename Out, typename Start>
Out PlayModelFixture::run(Start start) {
  Out out;
  auto model = std::make_unique<VideoPlayModel>();
  start(*model, out);
  model.reset();
  waitUntilIdle();
  return out;
}

PageOutcome PlayModelFixture::requestPage(long playType, const std::shared_ptr<VCAirPortTicket>& ticket) {
  return run<PageOutcome>([&](VideoPlayModel& model, PageOutcome& out) {
    model.requestDataByType(playType, ticket, finishedInto(out), failedInto(out));
  });
}

DetailsOutcome PlayModelFixture::fetchDetails(const std::string& contentId, bool portrait) {
  return run<DetailsOutcome>([&](VideoPlayModel& model, DetailsOutcome& out) {
    model.fetchVODMediaInfo(contentId, portrait, finishedInto(out), failedInto(out));
  });
}

SeriesOutcome PlayModelFixture::fetchSeries(const std::optional<std::string>& contentId) {
  return run<SeriesOutcome>([&](VideoPlayModel& model, SeriesOutcome& out) {
    model.fetchSeriesInfo(contentId, finishedInto(out), failedInto(out));
  });
}

ReplyOutcome PlayModelFixture::fetchRelated(const std::string& contentId, const std::string& productId) {
  return run<ReplyOutcome>([&](VideoPlayModel& model, ReplyOutcome& out) {
    model.requestLikeProgramWithContentID(contentId, productId, finishedInto(out), failedInto(out));
  });
}

std::vector<standin::JournalEntry> PlayModelFixture::calls() const {
  std::vector<standin::JournalEntry> service;
  for (auto& entry : server->journal().entries())
    if (!entry.group.empty()) service.push_back(std::move(entry));
  return service;
}

}  // namespace playt
