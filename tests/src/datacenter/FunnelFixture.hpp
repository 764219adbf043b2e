#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/support/standin/StandinPeer.hpp"

namespace dct {

// What one request through the funnel brought: its blocks and the notifications it posted.
struct Outcome {
  int finished = 0;
  int failed = 0;
  fnd::Json reply;
  std::optional<ServiceError> error;
  int reLogin = 0;
  int playStore = 0;
  std::optional<fnd::Json> products;  // the object of kplayStore, when it was Json

  bool answered() const { return finished + failed + reLogin + playStore > 0; }
};

// A window, the manual clock, the loopback stand-in with the client signed in to it, the
// interface base ZEVO4G pointing at it, and a fresh data centre. One stand-in serves a whole
// suite (stopping it waits out the idle connections the client keeps); each test starts with
// no faults and an empty journal.
class FunnelFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  DataCenter& dc() { return DataCenter::sharedDataCenter(); }
  // "<stand-in>/cpms/Internet?ac=<ac>&"
  std::string url(const std::string& ac) const;
  // Sends through the funnel with both blocks, counting what they get into `out` (which must
  // outlive the reply); with post values, as the form body of a POST.
  void send(const fnd::Json& params, Outcome& out, const std::string& ac = "replies",
            const std::optional<fnd::Json>& postValues = std::nullopt);
  // Sends and waits for a block or a notification.
  Outcome request(const fnd::Json& params, const std::string& ac = "replies");

  std::vector<std::shared_ptr<ui::ProgressHUD>> windowHuds() const {
    return ui::ProgressHUD::allHUDsForView(window());
  }

  static std::unique_ptr<standin::StandinServer> server;

 private:
  fnd::ObserverBag observers_;
  int reLogin_ = 0;
  int playStore_ = 0;
  std::optional<fnd::Json> products_;
};

}  // namespace dct
