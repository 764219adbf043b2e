#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.hpp"
#include "src/service/ServiceError.hpp"
#include "tests/support/standin/StandinPeer.hpp"

class NewOrderModel;
class ZEVO_AppDelegate;

namespace shopt {

// A window, the manual clock, the loopback stand-in with the client signed to it, the
// interface base ZEVO4G pointing at it, and the service client sending one request at a time
// as the application does. One stand-in serves the suite; each test starts with no faults, an
// empty journal and a device token of its own, so that it sees a fresh shop of its own.
class ShopFixture : public zt::UiTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Turns the run loop until the service client has nothing waiting or in flight.
  void waitUntilIdle();
  // The calls of the function `f` the stand-in saw, oldest first.
  std::vector<standin::JournalEntry> calls(const std::string& f) const;
  // The `f` of every call the stand-in saw, oldest first.
  std::vector<std::string> functions() const;
  // The text of the window's newest HUD (toasts included), or "".
  std::string windowHudText() const;
  int windowHudCount() const { return static_cast<int>(ui::ProgressHUD::allHUDsForView(window()).size()); }
  // The next call of `f` answers this body.
  void answer(const std::string& f, const std::string& body);
  // Pays through the stand-ins: the payment settings point at the stand-in (its notice host
  // too), an application delegate holds the window, and the payment stand-in takes the test
  // key pairs. The delegate is returned for the test to keep.
  std::shared_ptr<ZEVO_AppDelegate> payThroughStandins();
  // The order as the service lists it now; null when it lists none of that number.
  std::shared_ptr<NewOrderModel> serviceOrder(const std::string& orderNo);
  // A result the payment service really gave for another trade of the order: paid, signed
  // with the stand-in's key, for 68.00 yuan.
  static std::string earlierGenuineResult(const std::string& orderNo);

  static std::unique_ptr<standin::StandinServer> server;
};

// How often each block of one operation ran, and with what.
struct Outcome {
  int finished = 0;
  int failed = 0;
  std::any result;
  std::optional<ServiceError> error;

  auto finish() {
    return [this](const std::any& value) {
      ++finished;
      result = value;
    };
  }
  auto fail() {
    return [this](const std::optional<ServiceError>& e) {
      ++failed;
      error = e;
    };
  }
};

}  // namespace shopt
