/*
 * Checks conversion between moments and calendar text, with one fixed moment seen from several
 * time zones. Formatting, parsing and splitting into components are held against each other, so a
 * zone error in one direction shows up in the other. Calls that name no zone use the device zone,
 * which is shared state that the tests change as they go.
 */
#include "platform/foundation/Dates.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::DateComponents;
using fnd::DateFormat;

constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";
const fnd::TimePoint kMoment = fnd::fromSeconds(1399341600);  // 2014-05-06 02:00:00 UTC, a Tuesday

class DatesTest : public zt::AppTest {};

TEST_F(DatesTest, OneMomentReadsDifferentlyInShanghaiAndElsewhere) {
  struct Case {
    const char* zone;
    const char* text;
    int day, hour, weekday;
  };
  // Weekdays count from Sunday as 1, so Tuesday is 3. In New York the moment still falls on Monday
  // the 5th, which gives 2.
  for (const Case& c :
       {Case{"Asia/Shanghai", "2014-05-06 10:00:00", 6, 10, 3}, Case{"UTC", "2014-05-06 02:00:00", 6, 2, 3},
        Case{"America/New_York", "2014-05-05 22:00:00", 5, 22, 2}}) {
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(DateFormat::format(kMoment, kPattern, c.zone), c.text);
    auto parsed = DateFormat::parse(c.text, kPattern, c.zone);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(fnd::toSeconds(*parsed), 1399341600.0);
    const DateComponents k = DateFormat::components(kMoment, c.zone);
    EXPECT_EQ(k.year, 2014);
    EXPECT_EQ(k.month, 5);
    EXPECT_EQ(k.day, c.day);
    EXPECT_EQ(k.hour, c.hour);
    EXPECT_EQ(k.minute, 0);
    EXPECT_EQ(k.weekday, c.weekday);
  }
  // The same wall time names moments eight hours apart.
  auto shanghai = DateFormat::parse("2014-05-06 10:00:00", kPattern, "Asia/Shanghai");
  auto utc = DateFormat::parse("2014-05-06 10:00:00", kPattern, "UTC");
  // 10:00 in Shanghai is 02:00 UTC, so the UTC reading is the later one and the difference is
  // positive.
  EXPECT_EQ(fnd::toSeconds(*utc) - fnd::toSeconds(*shanghai), 8 * 3600.0);
}

TEST_F(DatesTest, ParsingIsStrictAboutTheWholeText) {
  // The samples fail for different reasons: text missing or left over, a month or day that does
  // not exist, wrong separators, and no date at all. February 30 has the right shape and must
  // still be refused, not moved into March.
  for (const char* bad : {"2014-05-06", "2014-05-06 10:00:00 extra", "2014-13-06 10:00:00",
                          "2014-02-30 10:00:00", "2014/05/06 10:00:00", "", "tomorrow"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DateFormat::parse(bad, kPattern, "Asia/Shanghai"), std::nullopt);
  }
  // The short date fails above only because the pattern asks for a time; with a matching pattern
  // it parses. An empty pattern matches nothing.
  EXPECT_TRUE(DateFormat::parse("2014-05-06", "yyyy-MM-dd", "Asia/Shanghai"));
  EXPECT_EQ(DateFormat::parse("2014-05-06", "", "Asia/Shanghai"), std::nullopt);
}

TEST_F(DatesTest, NamesComeInTheChineseLocale) {
  // Single M and d print without a leading zero.
  EXPECT_EQ(DateFormat::format(kMoment, "M月d日 EEEE", "Asia/Shanghai"), "5月6日 星期二");
  EXPECT_EQ(DateFormat::format(kMoment, "a", "Asia/Shanghai"), "上午");
  EXPECT_EQ(DateFormat::format(kMoment, "HH:mm", "Asia/Shanghai"), "10:00");
}

TEST_F(DatesTest, AnEmptyOrUnknownZoneMeansTheDevicesZone) {
  DateFormat::setDeviceZone("Asia/Shanghai");
  EXPECT_EQ(DateFormat::deviceZone(), "Asia/Shanghai");
  EXPECT_EQ(DateFormat::format(kMoment, kPattern), "2014-05-06 10:00:00");
  // An unknown zone name is no error: it gives the same text as the call without a zone.
  EXPECT_EQ(DateFormat::format(kMoment, kPattern, "No/Such_Zone"), "2014-05-06 10:00:00");
  DateFormat::setDeviceZone("Europe/Berlin");
  // Berlin is two hours ahead of UTC in May, so 02:00 becomes 04:00.
  EXPECT_EQ(DateFormat::format(kMoment, kPattern), "2014-05-06 04:00:00");
  EXPECT_EQ(DateFormat::components(kMoment).hour, 4);
  DateFormat::setDeviceZone("");
  EXPECT_FALSE(DateFormat::deviceZone().empty());
}

TEST_F(DatesTest, ComponentsMakeTheMomentBackAndBadOnesAreRefused) {
  // Minute and second are left at their defaults, which must be zero for the exact match below.
  DateComponents c;
  c.year = 2014;
  c.month = 5;
  c.day = 6;
  c.hour = 10;
  auto t = DateFormat::fromComponents(c, "Asia/Shanghai");
  ASSERT_TRUE(t);
  EXPECT_EQ(fnd::toSeconds(*t), 1399341600.0);
  c.month = 2;
  c.day = 30;
  EXPECT_EQ(DateFormat::fromComponents(c, "Asia/Shanghai"), std::nullopt);
  c.month = 13;
  c.day = 1;
  EXPECT_EQ(DateFormat::fromComponents(c, "Asia/Shanghai"), std::nullopt);
}

TEST_F(DatesTest, TheDayStartsAtMidnightOfItsZone) {
  // The moment is 10:00 in Shanghai, so its midnight lies ten hours back, at 16:00 UTC on the 5th.
  EXPECT_EQ(fnd::toSeconds(DateFormat::startOfDay(kMoment, "Asia/Shanghai")), 1399341600.0 - 10 * 3600);
  EXPECT_EQ(fnd::toSeconds(DateFormat::startOfDay(kMoment, "UTC")), 1399341600.0 - 2 * 3600);
  // 2014-05-05 in New York began at 04:00 UTC.
  EXPECT_EQ(DateFormat::format(DateFormat::startOfDay(kMoment, "America/New_York"), kPattern, "UTC"),
            "2014-05-05 04:00:00");
}

}  // namespace
