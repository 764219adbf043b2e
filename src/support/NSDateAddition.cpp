/*
 * Answers calendar questions about moments and converts them to and from text. Calendar work
 * starts from calendarAt, which builds a fresh ICU calendar on each call, so the device's zone is
 * read anew and helpers may change their calendar freely. Results come back through field for
 * single numbers or timeOf for moments. Text goes through BPDateFormatter for server stamps and
 * DateFormatter for other patterns.
 */
#include "src/support/NSDateAddition.hpp"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <memory>

#include "platform/foundation/Device.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/DateFormatter.hpp"

namespace {

// ICU counts milliseconds from the epoch as a double, while the fnd helpers count seconds, hence
// the factor of 1000 here and its inverse in fromUDate.
UDate toUDate(fnd::TimePoint t) {
  return fnd::toSeconds(t) * 1000.0;
}

fnd::TimePoint fromUDate(UDate ms) {
  return fnd::fromSeconds(ms / 1000.0);
}

// The current calendar: Gregorian, zh_CN, the device's zone, set to `t`.
std::unique_ptr<icu::Calendar> calendarAt(fnd::TimePoint t) {
  // Calendar::createInstance adopts the zone, so it must not be deleted here or shared with a
  // second calendar.
  icu::TimeZone* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(fnd::Device::timeZone()));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(zone, icu::Locale("zh_CN"), status));
  if (U_FAILURE(status) || !cal) std::abort();  // ICU without its data: nothing can work
  cal->setTime(toUDate(t), status);
  return cal;
}

int field(const icu::Calendar& cal, UCalendarDateFields f) {
  UErrorCode status = U_ZERO_ERROR;
  return cal.get(f, status);
}

fnd::TimePoint timeOf(icu::Calendar& cal) {
  UErrorCode status = U_ZERO_ERROR;
  return fromUDate(cal.getTime(status));
}

void setClock(icu::Calendar& cal, int hour, int minute, int second) {
  cal.set(UCAL_HOUR_OF_DAY, hour);
  cal.set(UCAL_MINUTE, minute);
  cal.set(UCAL_SECOND, second);
  // Without this the fraction of the original second would survive, and two moments of one day
  // would give different beginnings of that day.
  cal.set(UCAL_MILLISECOND, 0);
}

fnd::TimePoint firstDayOfMonth(fnd::TimePoint date, int monthsToMove) {
  auto cal = calendarAt(date);
  UErrorCode status = U_ZERO_ERROR;
  // ICU pins a day the target month lacks: 31 March moved by -1 becomes the last day of February
  // and does not spill back into March. The day is then set to 1 in the month reached.
  if (monthsToMove != 0) cal->add(UCAL_MONTH, monthsToMove, status);
  cal->set(UCAL_DATE, 1);
  setClock(*cal, 0, 0, 0);
  return timeOf(*cal);
}

}  // namespace

bool NSDateAddition::isValidDateRangeFromDateStr(const std::string& startDateStr,
                                                 const std::string& endDateStr, double offset) {
  auto start = BPDateFormatter::dateFromString(startDateStr, 0);
  auto end = BPDateFormatter::dateFromString(endDateStr, 0);
  if (!start || !end) return false;
  // The offset is in seconds and shifts now, not the window. With a window from 10:00:00 to
  // 11:00:00 and an offset of 3600, the answer is true from just after 09:00:00 up to and
  // including 10:00:00.
  const fnd::TimePoint moment = fnd::fromSeconds(fnd::Clock::nowSeconds() + offset);
  return *start < moment && moment <= *end;
}

bool NSDateAddition::isValidDateRangeFromDateStr(const std::string& startDateStr,
                                                 const std::string& endDateStr) {
  return isValidDateRangeFromDateStr(startDateStr, endDateStr, 0);
}

std::string NSDateAddition::friendlyDateDescriptionFromDate(fnd::TimePoint date) {
  static const DateFormatter yearsFormatter("yy年M月d日 H:mm");
  static const DateFormatter daysFormatter("M月d日 H:mm");
  static const DateFormatter hoursFormatter("H:mm");

  // Whole years, then months, days, hours and minutes from the moment to now.
  auto cal = calendarAt(date);
  const UDate now = toUDate(fnd::Clock::now());
  UErrorCode status = U_ZERO_ERROR;
  // Each fieldDifference call also moves the calendar forward by the amount it returns, so the
  // next call counts only the remainder; the order from years down to minutes must stay. From 10
  // March 2023 08:00 to 12 May 2024 09:30 the calls give 1, 2, 2, 1 and 30. A future moment gives
  // zero or negative values, which fall through every test below.
  const int years = cal->fieldDifference(now, UCAL_YEAR, status);
  const int months = cal->fieldDifference(now, UCAL_MONTH, status);
  const int days = cal->fieldDifference(now, UCAL_DATE, status);
  const int hours = cal->fieldDifference(now, UCAL_HOUR_OF_DAY, status);
  const int minutes = cal->fieldDifference(now, UCAL_MINUTE, status);

  if (years >= 1) return yearsFormatter.stringFromDate(date);
  // Days are full elapsed days, not calendar dates: at 01:00 a moment from 23:00 the evening
  // before is two hours old and still prints as "23:00".
  if (months > 0 || days > 0) return daysFormatter.stringFromDate(date);
  if (hours >= 1) return hoursFormatter.stringFromDate(date);
  if (minutes >= 1) return std::to_string(minutes) + "分钟前";
  return "刚刚";
}

std::string NSDateAddition::convertDateToStringWithFormat(fnd::TimePoint date, const std::string& format) {
  return DateFormatter(format).stringFromDate(date);
}

std::optional<fnd::TimePoint> NSDateAddition::convertStringToDate(const std::string& text,
                                                                  const std::string& format) {
  return DateFormatter(format).dateFromString(text);
}

bool NSDateAddition::isSameDayCompareDate(fnd::TimePoint date, fnd::TimePoint other) {
  auto a = calendarAt(date);
  auto b = calendarAt(other);
  // The extended year runs on through the eras, so unlike UCAL_YEAR it never repeats a number. All
  // three fields must match, since a day number alone recurs every month.
  return field(*a, UCAL_EXTENDED_YEAR) == field(*b, UCAL_EXTENDED_YEAR) &&
         field(*a, UCAL_MONTH) == field(*b, UCAL_MONTH) && field(*a, UCAL_DATE) == field(*b, UCAL_DATE);
}

fnd::TimePoint NSDateAddition::cc_dateByMovingToBeginningOfDay(fnd::TimePoint date) {
  auto cal = calendarAt(date);
  setClock(*cal, 0, 0, 0);
  return timeOf(*cal);
}

fnd::TimePoint NSDateAddition::cc_dateByMovingToEndOfDay(fnd::TimePoint date) {
  auto cal = calendarAt(date);
  // Gives 23:59:59.000, so moments within the last second of the day lie after the result.
  setClock(*cal, 23, 59, 59);
  return timeOf(*cal);
}

fnd::TimePoint NSDateAddition::cc_dateByMovingToFirstDayOfTheMonth(fnd::TimePoint date) {
  return firstDayOfMonth(date, 0);
}

fnd::TimePoint NSDateAddition::cc_dateByMovingToFirstDayOfThePreviousMonth(fnd::TimePoint date) {
  return firstDayOfMonth(date, -1);
}

fnd::TimePoint NSDateAddition::cc_dateByMovingToFirstDayOfTheFollowingMonth(fnd::TimePoint date) {
  return firstDayOfMonth(date, 1);
}

fnd::DateComponents NSDateAddition::cc_componentsForMonthDayAndYear(fnd::TimePoint date) {
  auto cal = calendarAt(date);
  fnd::DateComponents c;
  c.year = field(*cal, UCAL_EXTENDED_YEAR);
  // ICU counts months from 0 for January; cc_month adds 1 for the same reason.
  c.month = field(*cal, UCAL_MONTH) + 1;
  c.day = field(*cal, UCAL_DATE);
  return c;
}

unsigned long NSDateAddition::cc_hour(fnd::TimePoint date) {
  return field(*calendarAt(date), UCAL_HOUR_OF_DAY);
}

unsigned long NSDateAddition::cc_minute(fnd::TimePoint date) {
  return field(*calendarAt(date), UCAL_MINUTE);
}

unsigned long NSDateAddition::cc_day(fnd::TimePoint date) {
  return field(*calendarAt(date), UCAL_DATE);
}

unsigned long NSDateAddition::cc_month(fnd::TimePoint date) {
  return field(*calendarAt(date), UCAL_MONTH) + 1;
}

unsigned long NSDateAddition::cc_year(fnd::TimePoint date) {
  return field(*calendarAt(date), UCAL_EXTENDED_YEAR);
}

unsigned long NSDateAddition::cc_weekday(fnd::TimePoint date) {
  // Counts from the locale's first day of the week, whereas UCAL_DAY_OF_WEEK would give 1 for
  // Sunday in any locale.
  return field(*calendarAt(date), UCAL_DOW_LOCAL);
}

unsigned long NSDateAddition::cc_numberOfDaysInMonth(fnd::TimePoint date) {
  auto cal = calendarAt(date);
  UErrorCode status = U_ZERO_ERROR;
  // The actual maximum depends on the month and year the calendar is set to: 29 for a date in
  // February 2024, 28 for one in February 2023.
  return cal->getActualMaximum(UCAL_DATE, status);
}
