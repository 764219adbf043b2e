#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace playt {

// What one call of a model operation brought: how often each block ran and with what.
template <typename Result>
struct Outcome {
  int finished = 0;
  int failed = 0;
  Result result{};
  std::optional<ServiceError> error;

  bool answered() const { return finished + failed > 0; }
};

using PageOutcome = Outcome<std::shared_ptr<VideoPageInfo>>;
using DetailsOutcome = Outcome<std::shared_ptr<VideoInfo>>;
using SeriesOutcome = Outcome<std::vector<std::shared_ptr<VideoInfo>>>;
using ReplyOutcome = Outcome<fnd::Json>;

// A window, the manual clock, the loopback stand-in with the client signed to it, the
// interface base ZEVO4G pointing at it, and the service client sending one request at a time
// as the application does. One stand-in serves the whole suite; each test starts with no
// faults and an empty journal.
class PlayModelFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static std::shared_ptr<VCAirPortTicket> ticket(std::optional<std::string> url,
                                                 std::optional<std::string> extraUrl = std::nullopt);

  // Each starts the operation on a fresh model that is released at once (a running chain must
  // not need it), then waits until every request of the chain has been answered.
  PageOutcome requestPage(long playType, const std::shared_ptr<VCAirPortTicket>& ticket);
  DetailsOutcome fetchDetails(const std::string& contentId, bool portrait);
  SeriesOutcome fetchSeries(const std::optional<std::string>& contentId);
  ReplyOutcome fetchRelated(const std::string& contentId, const std::string& productId);

  // The service calls the stand-in saw, oldest first.
  std::vector<standin::JournalEntry> calls() const;
  // Turns the run loop until the service client has nothing waiting or in flight.
  void waitUntilIdle();
  std::vector<std::shared_ptr<ui::ProgressHUD>> windowHuds() const {
    return ui::ProgressHUD::allHUDsForView(window());
  }

  static std::unique_ptr<standin::StandinServer> server;

 private:
  template <typename Out, typename Start>
  Out run(Start start);
};

// Collects a block's outcome into `out`, which must outlive the request.
template <typename Result>
auto finishedInto(Outcome<Result>& out) {
  return [&out](const Result& result) {
    ++out.finished;
    out.result = result;
  };
}
template <typename Result>
auto failedInto(Outcome<Result>& out) {
  return [&out](const std::optional<ServiceError>& error) {
    ++out.failed;
    out.error = error;
  };
}

}  // namespace playt
