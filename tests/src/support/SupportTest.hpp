#pragma once

#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "tests/src/support/DeviceZone.hpp"
#include "tests/support/AppTest.hpp"

namespace zt {

// A fresh home, the host in UTC, the device in Shanghai (its profile's default zone) and the
// clock stopped at 2015-03-02 20:30:00 there.
class SupportTest : public AppTest {
 protected:
  static constexpr double kNow = 1425299400.0;

  void SetUp() override {
    AppTest::SetUp();
    putHostInUtc();  // the device's zone comes from its profile alone
    useManualClock(kNow);
  }

  // A moment written as "yyyy-MM-dd HH:mm:ss" in Shanghai.
  static fnd::TimePoint at(const std::string& text) {
    auto t = fnd::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
    if (!t) ADD_FAILURE() << "bad moment in test: " << text;
    return t.value_or(fnd::TimePoint{});
  }
};

}  // namespace zt
