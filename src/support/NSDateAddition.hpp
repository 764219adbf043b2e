#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"

// Date helpers: validity windows of server time stamps, the relative description of a past
// moment, free-pattern conversions and calendar shortcuts. The calendar is the Gregorian one
// of zh_CN in the device's time zone; "now" is fnd::Clock::now().
class NSDateAddition {
 public:
  // Both texts in "yyyy-MM-dd HH:mm:ss". True when start < now + offset <= end; false when a
  // text does not parse.
  static bool isValidDateRangeFromDateStr(const std::string& startDateStr, const std::string& endDateStr,
                                          double offset);
  static bool isValidDateRangeFromDateStr(const std::string& startDateStr, const std::string& endDateStr);

  // "刚刚" under a minute (or in the future), "5分钟前" under an hour, "H:mm" within the day,
  // "M月d日 H:mm" within the year, "yy年M月d日 H:mm" beyond.
  static std::string friendlyDateDescriptionFromDate(fnd::TimePoint date);

  static std::string convertDateToStringWithFormat(fnd::TimePoint date, const std::string& format);
  static std::optional<fnd::TimePoint> convertStringToDate(const std::string& text,
                                                           const std::string& format);

  static bool isSameDayCompareDate(fnd::TimePoint date, fnd::TimePoint other);

  static fnd::TimePoint cc_dateByMovingToBeginningOfDay(fnd::TimePoint date);
  static fnd::TimePoint cc_dateByMovingToEndOfDay(fnd::TimePoint date);
  static fnd::TimePoint cc_dateByMovingToFirstDayOfTheMonth(fnd::TimePoint date);
  static fnd::TimePoint cc_dateByMovingToFirstDayOfThePreviousMonth(fnd::TimePoint date);
  static fnd::TimePoint cc_dateByMovingToFirstDayOfTheFollowingMonth(fnd::TimePoint date);

  // Year, month and day; the other fields stay 0.
  static fnd::DateComponents cc_componentsForMonthDayAndYear(fnd::TimePoint date);
  static unsigned long cc_hour(fnd::TimePoint date);
  static unsigned long cc_minute(fnd::TimePoint date);
  static unsigned long cc_day(fnd::TimePoint date);
  static unsigned long cc_month(fnd::TimePoint date);
  static unsigned long cc_year(fnd::TimePoint date);
  // 1 for the calendar's first day of the week.
  static unsigned long cc_weekday(fnd::TimePoint date);
  static unsigned long cc_numberOfDaysInMonth(fnd::TimePoint date);
};
