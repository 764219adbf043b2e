/*
 * Checks what the device reports about itself: an identifier kept in a file of the home, a screen,
 * model, version and zone taken from the DeviceProfile default, and the machine name taken from
 * the host. Calling AppHome::setUp again stands for a restart of the app. Profile changes need no
 * such call, as the next read must already see them.
 */
#include <stdlib.h>
#include <sys/utsname.h>
#include <time.h>

#include <regex>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

using fnd::Device;

class DeviceTest : public zt::AppTest {};

TEST_F(DeviceTest, TheIdentifierIsMadeOnceAndKeptAcrossRestarts) {
  const std::string id = Device::identifier();
  // The form is five groups of uppercase hex digits, 8-4-4-4-12 long.
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << id;
  EXPECT_EQ(Device::identifier(), id);
  // The next start, with the same home.
  fnd::AppHome::setUp(home(), bundle());
  EXPECT_EQ(Device::identifier(), id);
  // Another home is another installation.
  const auto other = zt::makeTempDir("zevo-home2");
  fnd::AppHome::setUp(other, bundle());
  const std::string otherId = Device::identifier();
  EXPECT_NE(otherId, id);
  // Going back must bring the first identifier again, which shows that it belongs to the home and
  // not to the process.
  fnd::AppHome::setUp(home(), bundle());
  EXPECT_EQ(Device::identifier(), id);
  fs::remove_all(other);
}

TEST_F(DeviceTest, ADamagedIdentifierFileIsReplacedByANewIdentifier) {
  const std::string id = Device::identifier();
  const auto file = fnd::AppHome::library() / "DeviceIdentifier";
  ASSERT_TRUE(fs::exists(file));
  // The file is damaged while an identifier is already in use, so the setUp below is what makes
  // the next read go back to the file.
  ASSERT_TRUE(fnd::writeFileAtomic(file, "garbage").ok());
  fnd::AppHome::setUp(home(), bundle());
  const std::string fresh = Device::identifier();
  EXPECT_NE(fresh, id);
  // 32 hex digits and 4 hyphens.
  EXPECT_EQ(fresh.size(), 36u);
  fnd::AppHome::setUp(home(), bundle());
  // A second restart proves that the replacement was stored, not just made up for one run.
  EXPECT_EQ(Device::identifier(), fresh);
}

TEST_F(DeviceTest, TheScreenComesFromTheDeviceProfileWithDefaults) {
  auto s = Device::screen();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.height, 568);
  EXPECT_EQ(s.scale, 2);
  fnd::UserDefaults::standard().setObject("DeviceProfile", fnd::Json{{"screenWidth", 375},
                                                                     {"screenHeight", 667},
                                                                     {"screenScale", 3},
                                                                     {"systemVersion", "8.0"},
                                                                     {"model", "iPad"}});
  s = Device::screen();
  EXPECT_EQ(s.width, 375);
  EXPECT_EQ(s.height, 667);
  EXPECT_EQ(s.scale, 3);
  EXPECT_EQ(Device::systemVersion(), "8.0");
  EXPECT_EQ(Device::model(), "iPad");
  // Values that cannot be a screen fall back to the defaults.
  fnd::UserDefaults::standard().setObject(
      "DeviceProfile", fnd::Json{{"screenWidth", -1}, {"screenHeight", "tall"}, {"screenScale", 0}});
  // setObject replaced the whole profile, so the version and model set earlier are gone as well
  // and return to their defaults.
  s = Device::screen();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.height, 568);
  EXPECT_EQ(s.scale, 2);
  EXPECT_EQ(Device::systemVersion(), "7.1");
  EXPECT_EQ(Device::model(), "iPhone");
}

TEST_F(DeviceTest, TheTimeZoneComesFromTheProfileNotTheHost) {
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  // The host zone was just set to New York, so an answer taken from the host would fail here.
  EXPECT_EQ(Device::timeZone(), "Asia/Shanghai");
  struct Case {
    fnd::Json setting;
    std::string zone;
  };
  // Unknown names, empty text, a number and null all lead to the default zone. The first row is
  // repeated at the end to show that a valid zone is still accepted after those fallbacks.
  const Case cases[] = {
      {"Europe/London", "Europe/London"},
      {"UTC", "UTC"},
      {"Mars/Olympus", "Asia/Shanghai"},
      {"", "Asia/Shanghai"},
      {8, "Asia/Shanghai"},
      {nullptr, "Asia/Shanghai"},
      {"Europe/London", "Europe/London"},
  };
  for (const auto& c : cases) {
    fnd::UserDefaults::standard().setObject("DeviceProfile", fnd::Json{{"timeZone", c.setting}});
    EXPECT_EQ(Device::timeZone(), c.zone) << c.setting.dump();
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST_F(DeviceTest, TheMachineAndNameComeFromTheSystem) {
  struct utsname u {};
  // The machine field can be compared only if uname succeeded, so a failure stops the test here.
  ASSERT_EQ(::uname(&u), 0);
  EXPECT_EQ(Device::machine(), u.machine);
  EXPECT_FALSE(Device::name().empty());
  // Unlike the machine, this is a fixed text whatever system the test runs on.
  EXPECT_EQ(Device::systemName(), "iPhone OS");
}

}  // namespace
