/*
 * Checks the date helpers against a fixed now of 2015-03-02 20:30:00 in the device's zone,
 * Shanghai unless a test sets another. The cases cover the numbered formatter styles, the reading
 * of service stamps, ranges and validity windows, relative descriptions and calendar arithmetic.
 * Moments are written as text and turned into time points by at(), so expected values read as
 * device-zone clock times.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/BPDateRange.hpp"
#include "src/support/NSDateAddition.hpp"
#include "tests/src/support/SupportTest.hpp"

namespace {

using zt::SupportTest;

class DateFormattingTest : public SupportTest {};

// Parsing gives back only what the text holds. Style 1 has no time, so it returns to midnight, and
// style 5 has no date, so "20:30" lands on 1970-01-01.
TEST_F(DateFormattingTest, EveryStyleHasItsPattern) {
  struct Case {
    unsigned long style;
    std::string text;
    std::string moment;  // what the text parses back to
  };
  const std::vector<Case> cases = {
      {0, "2015-03-02 20:30:05", "2015-03-02 20:30:05"}, {1, "2015-03-02", "2015-03-02 00:00:00"},
      {2, "2015年03月02日", "2015-03-02 00:00:00"},      {3, "20150302", "2015-03-02 00:00:00"},
      {4, "20150302203005", "2015-03-02 20:30:05"},      {5, "20:30", "1970-01-01 20:30:00"},
  };
  // The odd seconds show which styles keep them: 0 and 4 bring back 20:30:05, style 5 only
  // 20:30:00.
  const fnd::TimePoint moment = at("2015-03-02 20:30:05");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(BPDateFormatter::stringFromDate(moment, c.style), c.text);
    EXPECT_EQ(BPDateFormatter::dateFromString(c.text, c.style), at(c.moment));
  }
}

// A text must match its pattern from start to end. Missing parts, other separators and trailing
// words each give nullopt, not a partly read date.
TEST_F(DateFormattingTest, TextsThatDoNotFitTheStyleAreRefused) {
  struct Case {
    unsigned long style;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, "2015-03-02"},        // a day without its time
      {0, "2015-03-02 20:30"},  // no seconds
      {0, "2015/03/02 20:30:00"},
      {0, "2015-03-02 20:30:00 junk"},
      {0, ""},
      {1, "2015-03-02 20:30:00"},
      {3, "2015-03-02"},
      {4, "20150302"},
      {5, "tomorrow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BPDateFormatter::dateFromString(c.text, c.style), std::nullopt);
  }
}

// Service stamps in their exact form are read without the full formatter; every stamp must
// come out as the formatter reads it, in zones with and without summer time, near their clock
// changes and far from them.
TEST_F(DateFormattingTest, ServiceStampsReadAsTheFullFormatterReadsThem) {
  // The list mixes plain stamps, years far from 1970, dates that do not exist and near misses of
  // the form. Some fall where local time is irregular: in New York 2026-03-08 02:30 is skipped as
  // clocks go from 2 to 3, and 2026-11-01 01:30 happens twice. On 1991-04-14 Shanghai's clocks
  // went forward.
  const std::vector<std::string> stamps = {
      "2015-03-02 20:30:05",
      "1970-01-01 00:00:00",
      "2000-02-29 23:59:59",
      "2024-12-31 00:00:01",
      "2100-12-31 23:59:59",
      "1700-03-01 12:00:00",
      "1969-12-31 23:59:59",
      "2200-12-31 23:59:59",
      // Not real moments, or not the exact form: the full formatter decides.
      "2026-02-30 10:00:00",
      "2025-02-29 10:00:00",
      "2026-13-01 10:00:00",
      "2026-00-10 10:00:00",
      "2026-04-31 10:00:00",
      "2026-01-05 24:00:00",
      "2026-01-05 10:60:00",
      "2026-12-31 23:59:60",
      "2026-1-5 1:2:3",
      "2026-01-05 10:00:00 ",
      " 2026-01-05 10:00:00",
      "2026-01-05 10:00:00Z",
      "2026-01-05T10:00:00",
      "２０２６-01-05 10:00:00",
      "+2026-01-05 10:00:00",
      "2026-01-05 10:00",
      // Around the clock changes of New York and London in 2026.
      "2026-03-08 01:59:59",
      "2026-03-08 02:30:00",
      "2026-03-08 03:00:00",
      "2026-11-01 01:30:00",
      "2026-03-07 02:30:00",
      "2026-03-09 02:30:00",
      "2026-10-31 01:30:00",
      "2026-11-02 01:30:00",
      "2026-03-29 01:30:00",
      "2026-10-25 01:30:00",
      "2026-07-01 12:00:00",
      "1991-04-14 02:30:00",
  };
  for (const char* zone : {"Asia/Shanghai", "America/New_York", "Europe/London", "UTC"}) {
    // The zone changes while the process runs, so anything kept from the zone before would give
    // wrong moments here.
    zt::setDeviceTimeZone(zone);
    for (int round = 0; round < 2; ++round) {  // the second round reads with what the first kept
      for (const auto& stamp : stamps) {
        SCOPED_TRACE(std::string(zone) + " " + stamp);
        // The expected value comes from the full formatter, with the zone passed by name. Where
        // that refuses a stamp, both sides must be nullopt.
        EXPECT_EQ(BPDateFormatter::dateFromString(stamp, 0),
                  fnd::DateFormat::parse(stamp, "yyyy-MM-dd HH:mm:ss", zone));
      }
    }
  }
  // A few known answers, so that both readings cannot be wrong together.
  zt::setDeviceTimeZone("America/New_York");
  // Noon in New York in July is 16:00 UTC, four hours behind; noon in Shanghai below is 04:00 UTC.
  // The two values therefore differ by 43200 seconds, or 12 hours.
  EXPECT_EQ(BPDateFormatter::dateFromString("2026-07-01 12:00:00", 0),
            fnd::TimePoint(std::chrono::seconds(1782921600)));
  EXPECT_EQ(BPDateFormatter::dateFromString("2026-02-30 10:00:00", 0), std::nullopt);
  zt::setDeviceTimeZone("Asia/Shanghai");
  EXPECT_EQ(BPDateFormatter::dateFromString("2026-07-01 12:00:00", 0),
            fnd::TimePoint(std::chrono::seconds(1782878400)));
}

TEST_F(DateFormattingTest, StylesWithoutAPatternGiveNothing) {
  auto& shared = BPDateFormatter::sharedFormatter();
  // Styles run from 0 to 5, so 6 is the first number without a pattern. Parsing then gives nullopt
  // and formatting an empty text.
  EXPECT_EQ(shared.fmtterForStyle(6), nullptr);
  EXPECT_EQ(BPDateFormatter::dateFromString("2015-03-02 20:30:00", 6), std::nullopt);
  EXPECT_EQ(BPDateFormatter::stringFromDate(at("2015-03-02 20:30:00"), 99), "");
  // The formatter of a style is made once and kept.
  EXPECT_EQ(shared.fmtterForStyle(0), shared.fmtterForStyle(0));
  EXPECT_EQ(shared.fmtterForStyle(2)->dateFormat(), "yyyy年MM月dd日");
}

TEST_F(DateFormattingTest, FormattersFollowTheDeviceZone) {
  // In UTC this moment is 12:30, which is what a formatter following the host would print.
  const fnd::TimePoint moment = at("2015-03-02 20:30:00");
  // The host runs in UTC; the device's profile names no zone, so it is in Shanghai.
  ASSERT_STREQ(std::getenv("TZ"), "UTC");
  EXPECT_EQ(BPDateFormatter::stringFromDate(moment, 0), "2015-03-02 20:30:00");
  // Holds because the test clock stands still at this very moment.
  EXPECT_EQ(BPDateFormatter::dateFromString("2015-03-02 20:30:00", 0), fnd::Clock::now());
  EXPECT_EQ(NSDateAddition::cc_hour(moment), 20u);
  EXPECT_TRUE(NSDateAddition::isValidDateRangeFromDateStr("2015-03-02 20:00:00", "2015-03-02 20:30:00"));
  // Read in UTC this window would end exactly now and be valid, as the one above is. It is refused
  // because its texts are read as Shanghai times, eight hours earlier.
  EXPECT_FALSE(NSDateAddition::isValidDateRangeFromDateStr("2015-03-02 12:00:00", "2015-03-02 12:30:00"));
  zt::setDeviceTimeZone("UTC");
  // The same moment now prints in UTC, so a formatter made for the earlier zone must not be reused
  // unchanged.
  EXPECT_EQ(BPDateFormatter::stringFromDate(moment, 0), "2015-03-02 12:30:00");
  EXPECT_EQ(NSDateAddition::cc_hour(moment), 12u);
}

// Only a moment strictly between the two ends gives 1. Both ends themselves and any earlier moment
// give 2, and a moment after the end gives 0.
TEST_F(DateFormattingTest, DateRangeAtItsBoundaries) {
  const BPDateRange range(at("2015-03-02 10:00:00"), at("2015-03-02 11:00:00"));
  const std::vector<std::pair<std::string, int>> cases = {
      {"2015-03-02 09:59:00", 2}, {"2015-03-02 10:00:00", 2}, {"2015-03-02 10:30:00", 1},
      {"2015-03-02 11:00:00", 2}, {"2015-03-02 11:01:00", 0},
  };
  for (const auto& [moment, answer] : cases) {
    EXPECT_EQ(range.compareDate(at(moment)), answer) << moment;
  }
  const BPDateRange noStart(std::nullopt, at("2015-03-02 11:00:00"));
  const BPDateRange noEnd(at("2015-03-02 10:00:00"), std::nullopt);
  // With one end missing the answer is 2, even for 12:00, which lies after the known end.
  EXPECT_EQ(noStart.compareDate(at("2015-03-02 12:00:00")), 2);
  EXPECT_EQ(noEnd.compareDate(at("2015-03-02 10:30:00")), 2);
}

// The wording depends on the age of the moment: under 60 seconds or in the future "刚刚", under an
// hour whole minutes rounded down, under 24 hours the clock, under 365 days month and day, and
// from then on the two-digit year as well. 19:30:01 is 59 minutes 59 seconds ago and so still
// counts as 59 minutes.
TEST_F(DateFormattingTest, RelativeDescriptionAtAFixedNow) {
  // Now is 2015-03-02 20:30:00.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2015-03-02 20:31:00", "刚刚"},  // in the future
      {"2015-03-02 20:29:01", "刚刚"},  // 59 s ago
      {"2015-03-02 20:29:00", "1分钟前"},
      {"2015-03-02 20:25:00", "5分钟前"},
      {"2015-03-02 19:30:01", "59分钟前"},
      {"2015-03-02 19:30:00", "19:30"},
      {"2015-03-01 21:30:00", "21:30"},  // 23 hours ago, yesterday: the clock alone
      {"2015-03-01 20:30:00", "3月1日 20:30"},
      {"2015-01-21 20:30:00", "1月21日 20:30"},  // 40 days
      {"2014-03-02 20:30:01", "3月2日 20:30"},   // just under a year
      {"2014-03-02 20:30:00", "14年3月2日 20:30"},
      {"2014-02-02 20:30:00", "14年2月2日 20:30"},  // 13 months
  };
  for (const auto& [moment, text] : cases) {
    EXPECT_EQ(NSDateAddition::friendlyDateDescriptionFromDate(at(moment)), text) << moment;
  }
}

// The start is excluded and the end included, and the offset in seconds is added to now first.
// With a start of 20:40, an offset of 600 lands exactly on it and fails, while 601 passes. With an
// end of 20:35, an offset of 301 is one second too late. A text that cannot be parsed makes the
// window invalid.
TEST_F(DateFormattingTest, ValidityWindowAgainstNow) {
  struct Case {
    std::string start, end;
    double offset;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"2015-03-02 20:30:00", "2015-03-02 21:00:00", 0, false},  // exactly at the start
      {"2015-03-02 20:00:00", "2015-03-02 20:30:00", 0, true},   // exactly at the end
      {"2015-03-02 20:00:00", "2015-03-02 21:00:00", 0, true},
      {"2015-03-02 20:00:00", "2015-03-02 20:29:59", 0, false},
      {"2015-03-02 20:40:00", "2015-03-02 21:00:00", 600, false},
      {"2015-03-02 20:40:00", "2015-03-02 21:00:00", 601, true},
      {"2015-03-02 20:00:00", "2015-03-02 20:35:00", 301, false},
      {"2015-03-02", "2015-03-02 21:00:00", 0, false},  // no time part
      {"2015-03-02 20:00:00", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " .. " + c.end + " +" + std::to_string(c.offset));
    EXPECT_EQ(NSDateAddition::isValidDateRangeFromDateStr(c.start, c.end, c.offset), c.valid);
    // Leaving the offset out must mean the same as passing 0.
    if (c.offset == 0) {
      EXPECT_EQ(NSDateAddition::isValidDateRangeFromDateStr(c.start, c.end), c.valid);
    }
  }
}

// These take any pattern, here one without leading zeros, and refuse a text with other separators
// just as the numbered styles do.
TEST_F(DateFormattingTest, FreePatternConversions) {
  const fnd::TimePoint moment = at("2015-03-02 08:05:09");
  EXPECT_EQ(NSDateAddition::convertDateToStringWithFormat(moment, "yyyy/M/d H:mm:ss"), "2015/3/2 8:05:09");
  EXPECT_EQ(NSDateAddition::convertStringToDate("2015/3/2 8:05:09", "yyyy/M/d H:mm:ss"), moment);
  EXPECT_EQ(NSDateAddition::convertStringToDate("2015-03-02", "yyyy/M/d"), std::nullopt);
}

TEST_F(DateFormattingTest, CalendarShortcutsInTheDeviceZone) {
  // The 31st is chosen because neither February nor April has one: moving by a month must not
  // spill over into the month after.
  const fnd::TimePoint moment = at("2016-03-31 08:05:09");  // a Thursday; 2016 is a leap year
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToBeginningOfDay(moment), at("2016-03-31 00:00:00"));
  // The end of the day is its last whole second, not the next midnight.
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToEndOfDay(moment), at("2016-03-31 23:59:59"));
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToFirstDayOfTheMonth(moment), at("2016-03-01 00:00:00"));
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToFirstDayOfThePreviousMonth(moment), at("2016-02-01 00:00:00"));
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToFirstDayOfTheFollowingMonth(moment), at("2016-04-01 00:00:00"));
  // From December the following month is January of the next year.
  EXPECT_EQ(NSDateAddition::cc_dateByMovingToFirstDayOfTheFollowingMonth(at("2015-12-15 10:00:00")),
            at("2016-01-01 00:00:00"));

  const fnd::DateComponents c = NSDateAddition::cc_componentsForMonthDayAndYear(moment);
  EXPECT_EQ(c.year, 2016);
  EXPECT_EQ(c.month, 3);
  EXPECT_EQ(c.day, 31);
  // The components hold the date alone; the moment's own hour is 8.
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(NSDateAddition::cc_year(moment), 2016u);
  EXPECT_EQ(NSDateAddition::cc_month(moment), 3u);
  EXPECT_EQ(NSDateAddition::cc_day(moment), 31u);
  EXPECT_EQ(NSDateAddition::cc_hour(moment), 8u);
  EXPECT_EQ(NSDateAddition::cc_minute(moment), 5u);

  // February has 29 days in 2016 and 28 in 2015, so the year has to be taken into account.
  EXPECT_EQ(NSDateAddition::cc_numberOfDaysInMonth(at("2016-02-10 12:00:00")), 29u);
  EXPECT_EQ(NSDateAddition::cc_numberOfDaysInMonth(at("2015-02-10 12:00:00")), 28u);
  EXPECT_EQ(NSDateAddition::cc_numberOfDaysInMonth(moment), 31u);

  // Consecutive days are consecutive ordinals, and seven days on is the same one.
  const unsigned long thursday = NSDateAddition::cc_weekday(moment);
  EXPECT_GE(thursday, 1u);
  EXPECT_LE(thursday, 7u);
  EXPECT_EQ(NSDateAddition::cc_weekday(at("2016-04-07 08:00:00")), thursday);
  const unsigned long friday = NSDateAddition::cc_weekday(at("2016-04-01 08:00:00"));
  // The remainder wraps 7 round to 1, so the check holds whichever weekday is counted as the
  // first. The Friday is 1 April, so the step also crosses a month's end.
  EXPECT_EQ(friday, thursday % 7 + 1);
}

TEST_F(DateFormattingTest, SameDayIsJudgedInTheDeviceZone) {
  // 23:30 and 00:30 in Shanghai fall on one day in UTC but on two days here.
  EXPECT_FALSE(NSDateAddition::isSameDayCompareDate(at("2015-03-02 23:30:00"), at("2015-03-03 00:30:00")));
  EXPECT_TRUE(NSDateAddition::isSameDayCompareDate(at("2015-03-03 00:00:00"), at("2015-03-03 23:59:59")));
  // Equal day and month are not enough; the year has to match too.
  EXPECT_FALSE(NSDateAddition::isSameDayCompareDate(at("2015-03-03 10:00:00"), at("2016-03-03 10:00:00")));
}

}  // namespace
