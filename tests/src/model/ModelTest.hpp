#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/model/TicketRouter.hpp"
#include "tests/src/support/DeviceZone.hpp"
#include "tests/support/AppTest.hpp"

namespace zt {

// Remembers every ticket it is asked to open.
class RecordingRouter : public TicketRouter {
 public:
  void startFly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController> pasVC) override {
    flights.emplace_back(std::move(ticket), std::move(pasVC));
  }
  std::vector<std::pair<std::shared_ptr<VCAirPortTicket>, std::shared_ptr<ui::ViewController>>> flights;
};

// A fresh home with the image host stored as start-up stores it, the host in UTC, the device in
// Shanghai (its profile's default zone), the clock stopped at 2015-03-02 20:30:00 there, and a
// recording router.
class ModelTest : public AppTest {
 protected:
  static constexpr double kNow = 1425299400.0;
  static constexpr const char* kImageBase = "http://img.zevo.test/";

  void SetUp() override {
    AppTest::SetUp();
    putHostInUtc();  // the device's zone comes from its profile alone
    useManualClock(kNow);
    fnd::UserDefaults::standard().setString("ZEVO4G_img", kImageBase);
    router = std::make_shared<RecordingRouter>();
    TicketRouter::setShared(router);
  }

  void TearDown() override {
    TicketRouter::setShared(nullptr);
    AppTest::TearDown();
  }

  static fnd::Json json(const std::string& text) {
    auto parsed = fnd::json::parseLenient(text);
    if (!parsed) ADD_FAILURE() << "bad JSON in test: " << text;
    return parsed ? *parsed : fnd::Json();
  }

  static fnd::Json homePage() {
    auto bytes = fnd::readFile(fixture("model/home_page.json"));
    if (!bytes) ADD_FAILURE() << "missing fixture model/home_page.json";
    return json(bytes ? *bytes : "");
  }

  // A moment written as "yyyy-MM-dd HH:mm:ss" in Shanghai.
  static fnd::TimePoint at(const std::string& text) {
    auto t = fnd::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
    if (!t) ADD_FAILURE() << "bad moment in test: " << text;
    return t.value_or(fnd::TimePoint{});
  }

  std::shared_ptr<RecordingRouter> router;
};

}  // namespace zt
