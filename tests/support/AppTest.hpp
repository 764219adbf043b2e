#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace zt {

namespace fs = std::filesystem;

// A fresh temporary home for each test, the bundle the build prepared, an empty run loop and
// notification centre, and the system clock (useManualClock switches to the manual one).
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the manual clock to a fixed moment (seconds since 1970).
  void useManualClock(double secondsSince1970 = 1700000000.0);
  // Turns the run loop until pred holds or `timeout` seconds of real time passed (stretched by
  // ZEVO_TEST_WAIT_SCALE, which the sanitizer run sets).
  bool runUntil(const std::function<bool()>& pred, double timeout = 5.0);
  void advance(double seconds) { fnd::RunLoop::main().advance(seconds); }

  fs::path home() const { return home_; }
  fs::path bundle() const { return bundle_; }
  // Points the app at another bundle folder (made by the test), keeping the home.
  void useBundle(const fs::path& bundle);

 private:
  fs::path home_;
  fs::path bundle_;
};

// The folder the build prepared as the application's bundle.
fs::path builtBundle();
// The settings a bundle made for the stand-in adds to the shipped configuration (its payment
// key), from tools/standin/bundle.plist; an empty object when that file cannot be read.
fnd::Json standinBundleSettings();
// A file under tests/fixtures in the source tree.
fs::path fixture(const std::string& relative);
// A fresh empty temporary folder (removed by the OS's tmp cleaning, or by the caller).
fs::path makeTempDir(const std::string& prefix = "zevo-test");

}  // namespace zt
