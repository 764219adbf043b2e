/*
 * Checks what the logger writes to stderr and to its error file, what URL normalisation leaves out
 * of the log, how alerts are requested and how reachability turns into a network type. The debug
 * switch, the alert presenter and the reachability status are shared by the process, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Reachability.hpp"
#include "src/service/NetworkReachability.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_BaseService.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

class LogTest : public zt::AppTest {
 protected:
  void TearDown() override {
    ZEVO_API_Log::showDebugInfo(false);
    ZEVO_Utils::setAlertPresenter(nullptr);
    // Status 2 is the one that reads as "WIFI" in the network type test below.
    fnd::Reachability::setStatus(2);
    zt::AppTest::TearDown();
  }
  fs::path errorFile() const { return home() / "Documents" / "zevo_log.error"; }
};

TEST_F(LogTest, ErrorLinesGoToTheErrorFileOnlyWhenItExists) {
  testing::internal::CaptureStderr();
  ZEVO_API_Log::error("t", "m");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: tag:t *** message:m\n");
  EXPECT_FALSE(fs::exists(errorFile()));

  // An empty file is enough to turn file logging on; the first error found none and did not create
  // it.
  std::ofstream(errorFile()).close();
  ZEVO_API_Log::error("a", "1");
  ZEVO_API_Log::error("b", "2");
  ZEVO_API_Log::info("i", "not in the file");
  // Unlike on stderr, the lines in the file follow each other without a line break.
  EXPECT_EQ(*fnd::readFile(errorFile()), "error: tag:a *** message:1error: tag:b *** message:2");
}

TEST_F(LogTest, DebugLinesFollowTheSwitch) {
  testing::internal::CaptureStderr();
  ZEVO_API_Log::debug("t", "hidden");
  ZEVO_API_Log::showDebugInfo(true);
  ZEVO_API_Log::debug("t", "shown");
  ZEVO_API_Log::info("loading", "always");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "debug: tag:t *** message:shown\ninfo: tag:loading *** message:always\n");
}

TEST_F(LogTest, NormalisationLogsNeitherQueryNorFailureDetails) {
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  // The token ends in "/x", so splitting at slashes has to stop at the question mark or "T-9"
  // would land among the logged parts. The double slash gives the empty third part.
  ZEVO_Utils::checkUrl("http://h:1/v2//Internet?ac=login&upass=Pw-9&token=T-9/x");
  // Without a scheme the address takes the failure path, which must not repeat its input either.
  ZEVO_Utils::checkUrl("Internet?upass=Pw-9");
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("debug: tag:checkUrl: *** message:(h:1, v2, , Internet)"), std::string::npos) << out;
  EXPECT_NE(out.find("tag:ZEVO_EXCEPTION"), std::string::npos);
  EXPECT_EQ(out.find("Pw-9"), std::string::npos) << out;
  EXPECT_EQ(out.find("T-9"), std::string::npos) << out;
}

TEST_F(LogTest, ShowMessageAsksForAnAlertWithOneButton) {
  std::vector<std::string> shown;
  ZEVO_Utils::setAlertPresenter(
      [&](const std::string& title, const std::string& message, const std::string& button) {
        shown = {title, message, button};
      });
  ZEVO_Utils::showMessage("请先登录");
  EXPECT_EQ(shown, (std::vector<std::string>{"", "请先登录", "确定"}));
}

TEST_F(LogTest, ReachabilityFlagsMapToStatusValues) {
  using R = NetworkReachability;
  // Without Reachable the other flags do not count. A required connection gives 0 unless it can
  // come up on demand or on traffic without intervention; WWAN with a transient connection gives
  // 3, or 4 if a connection is required.
  const std::vector<std::pair<std::uint32_t, int>> cases = {
      {0, 0},
      {R::IsWWAN | R::TransientConnection, 0},
      {R::Reachable | R::IsWWAN | R::TransientConnection, 3},
      {R::Reachable | R::IsWWAN | R::TransientConnection | R::ConnectionRequired, 4},
      {R::Reachable | R::IsWWAN, 2},
      {R::Reachable, 2},
      {R::Reachable | R::ConnectionRequired, 0},
      {R::Reachable | R::ConnectionRequired | R::ConnectionOnDemand, 2},
      {R::Reachable | R::ConnectionRequired | R::ConnectionOnTraffic, 2},
      {R::Reachable | R::ConnectionRequired | R::ConnectionOnDemand | R::InterventionRequired, 0},
  };
  for (const auto& [flags, status] : cases) EXPECT_EQ(R::networkStatusForFlags(flags), status) << flags;
}

TEST_F(LogTest, ServiceTakesTheNetworkTypeOnceAtCreation) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "NO"}, {1, "WWAN"}, {2, "WIFI"}, {3, "HYNET"}, {4, "HYNET"}};
  for (const auto& [status, text] : cases) {
    fnd::Reachability::setStatus(status);
    auto service = ZEVO_BaseService::init();
    EXPECT_EQ(service->userInfo()->nettype(), text) << status;
    // The new status always has another text than the old one, so a service that read it live
    // would fail the next check.
    fnd::Reachability::setStatus(status == 0 ? 2 : 0);
    EXPECT_EQ(service->userInfo()->nettype(), text) << "kept after a change";
  }
}

}  // namespace
