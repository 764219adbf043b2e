/*
 * Runs operations of the play model against one loopback server and returns what their blocks
 * reported. The server is started once per suite, while each test resets the service client and
 * signs in again. The request helpers all go through run(), which starts the operation on a new
 * model, drops the model and turns the run loop until the requests are answered.
 */
#include "tests/src/player/PlayModelFixture.hpp"

namespace playt {

namespace {

// Used both to start the server and to sign in, so the two sides agree on the client's identity.
const zt::StandinClient kClient{
    .appId = "play-app", .secret = "play-secret", .device = "play-device", .pcode = "4", .imageBase = false};

}  // namespace

std::unique_ptr<standin::StandinServer> PlayModelFixture::server;

void PlayModelFixture::SetUpTestSuite() {
  server = zt::startStandin(kClient);
}

void PlayModelFixture::TearDownTestSuite() {
  server.reset();
}

void PlayModelFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  zt::resetServiceClient(true);
  // Stops the set-up before signInto dereferences a server that did not start.
  ASSERT_TRUE(server && server->running());
  zt::signInto(*server, kClient);
}

// Undoes SetUp in reverse: the service client is reset while the base test's environment still
// exists.
void PlayModelFixture::TearDown() {
  zt::resetServiceClient(false);
  zt::UiTest::TearDown();
}

std::shared_ptr<VCAirPortTicket> PlayModelFixture::ticket(std::optional<std::string> url,
                                                          std::optional<std::string> extraUrl) {
  auto made = std::make_shared<VCAirPortTicket>();
  made->setUrl(std::move(url));
  made->setExtraUrl(std::move(extraUrl));
  return made;
}

// If the wait gives up, the expectation records a failure and the test goes on.
void PlayModelFixture::waitUntilIdle() {
  EXPECT_TRUE(runUntil(zt::requestsAnswered));
  settle();
}

// The blocks hold a reference to the local `out`, so the wait has to come before the return; a
// block running later would write to a dead object.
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

// Journal entries without a group are left out, so the counts in the tests cover service calls
// alone.
std::vector<standin::JournalEntry> PlayModelFixture::calls() const {
  std::vector<standin::JournalEntry> service;
  for (auto& entry : server->journal().entries())
    if (!entry.group.empty()) service.push_back(std::move(entry));
  return service;
}

}  // namespace playt
