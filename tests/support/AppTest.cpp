#include "tests/support/AppTest.hpp"

#include <cstdlib>
#include <random>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Http.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace zt {

fs::path builtBundle() { return ZEVO_BUNDLE_DIR; }

fnd::Json standinBundleSettings() {
  auto settings = fnd::plist::readFile(fs::path(ZEVO_SOURCE_DIR) / "tools/standin/bundle.plist");
  EXPECT_TRUE(settings.ok() && settings->is_object());
  return settings.ok() && settings->is_object() ? *settings : fnd::Json::object();
}

fs::path fixture(const std::string& relative) { return fs::path(ZEVO_SOURCE_DIR) / "tests" / "fixtures" / relative; }

fs::path makeTempDir(const std::string& prefix) {
  std::string templ = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  char* made = ::mkdtemp(templ.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  return made;
}

void AppTest::SetUp() {
  fnd::Clock::useSystem();
  fnd::RunLoop::main().reset();
  fnd::NotificationCenter::defaultCenter().removeAll();
  fnd::Reachability::reset();
  fnd::DateFormat::setDeviceZone("");
  home_ = makeTempDir("zevo-home");
  bundle_ = builtBundle();
  fnd::AppHome::setUp(home_, bundle_);
}

void AppTest::TearDown() {
  fnd::Http::cancelAll();  // a transfer left running must not answer into the next test
  fnd::RunLoop::main().reset();
  fnd::NotificationCenter::defaultCenter().removeAll();
  fnd::Clock::useSystem();
  std::error_code ec;
  fs::remove_all(home_, ec);
}

void AppTest::useManualClock(double secondsSince1970) { fnd::Clock::useManual(secondsSince1970); }

namespace {

// A sanitizer build runs several times slower than the normal one: its run stretches every
// wait for an event by ZEVO_TEST_WAIT_SCALE (at least 1), so a slow pass is not a failure.
double testWaitScale() {
  static const double scale = [] {
    const char* text = std::getenv("ZEVO_TEST_WAIT_SCALE");
    const double value = text ? std::strtod(text, nullptr) : 1.0;
    return value >= 1.0 && value <= 100.0 ? value : 1.0;
  }();
  return scale;
}

}  // namespace

bool AppTest::runUntil(const std::function<bool()>& pred, double timeout) {
  return fnd::RunLoop::main().runUntil(pred, timeout * testWaitScale());
}

void AppTest::useBundle(const fs::path& bundle) {
  bundle_ = bundle;
  fnd::AppHome::setUp(home_, bundle_);
}

}  // namespace zt
