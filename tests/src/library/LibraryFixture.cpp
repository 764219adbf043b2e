#include "tests/src/library/LibraryFixture.hpp"


namespace libt {

namespace {

const zt::StandinClient kLibraryClient{
    .appId = "library-app", .secret = "library-secret", .device = "library-device", .pcode = "4", .imageBase = false};

// Counts on across suites in one process, so tokens don't repeat: library-token-1, then
// library-token-2.
int g_libraryTokens = 0;

}  // namespace

std::unique_ptr<standin::StandinServer> LibraryFixture::server;

void LibraryFixture::SetUpTestSuite() {
  server = zt::startStandin(kLibraryClient);
}

void LibraryFixture::TearDownTestSuite() {
  server.reset();
}

void LibraryFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  zt::resetServiceClient(true);
  ASSERT_TRUE(server && server->running());
  auto client = kLibraryClient;
  client.token = "library-token-" + std::to_string(++g_libraryTokens);
  zt::signInto(*server, client);
}

void LibraryFixture::TearDown() {
  zt::resetServiceClient(false);
  zt::UiTest::TearDown();
}

void LibraryFixture::waitUntilIdle() {
  // A failed wait is recorded as a failure, but the test goes on.
  EXPECT_TRUE(runUntil(zt::requestsAnswered));
  settle();
}

std::vector<standin::JournalEntry> LibraryFixture::calls(const std::string& f) const {
  return zt::callsOf(*server, f);
}

std::string LibraryFixture::windowHudText() const {
  auto huds = ui::ProgressHUD::allHUDsForView(window());
  return huds.empty() ? "" : huds.back()->labelText();
}

}  // namespace libt
