/*
 * Formats, parses and takes apart instants with ICU, in the zh_CN locale and a zone chosen per
 * call. An empty or unknown zone falls back to the device's zone, which is a shared setting behind
 * a mutex, and then to GMT. Text goes through strict formatters cached per thread, while component
 * and start-of-day work builds a new calendar each time. Failures come back as an empty string, no
 * value, default components or the unchanged instant, depending on the method.
 */
#include "platform/foundation/Dates.hpp"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace fnd {
namespace {

std::mutex g_zoneMutex;
std::string g_deviceZone;  // empty: the system's

const icu::Locale& locale() {
  static const icu::Locale zhCN("zh", "CN");
  return zhCN;
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string systemZone() {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  return tz ? toUtf8(tz->getID(id)) : std::string("GMT");
}

bool isKnownZone(const icu::TimeZone& tz) {
  // For an id it doesn't know, createTimeZone returns the unknown zone, which behaves as GMT, and
  // not null; without this test a misspelt id would silently mean GMT.
  return tz != icu::TimeZone::getUnknown();
}

// The zone by Olson id; an empty or unknown id means the device's zone.
std::unique_ptr<icu::TimeZone> zoneFor(const std::string& id) {
  if (!id.empty()) {
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    if (tz && isKnownZone(*tz)) return tz;
  }
  std::unique_ptr<icu::TimeZone> tz(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(DateFormat::deviceZone())));
  if (tz && isKnownZone(*tz)) return tz;
  // getGMT returns a shared object that ICU owns, so the caller gets a clone it may delete.
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone());
}

UDate toUDate(TimePoint t) {
  // UDate is a double counting milliseconds since 1970.
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

TimePoint fromUDate(UDate ms) {
  return TimePoint(
      std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double, std::milli>(ms)));
}

// Formatters are costly to build; each thread keeps the ones it used last.
icu::SimpleDateFormat* formatter(const std::string& pattern, const std::string& zone) {
  thread_local std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> cache;
  auto tz = zoneFor(zone);
  icu::UnicodeString zoneId;
  tz->getID(zoneId);
  // The key holds the resolved zone, so an empty zone on a device in Asia/Shanghai shares its
  // entry with that explicit id, and a changed device zone gets a new formatter. The separator
  // keeps pattern and zone from running together.
  const std::string key = pattern + '\x1f' + toUtf8(zoneId);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  auto fmt = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), locale(), status);
  if (U_FAILURE(status)) return nullptr;
  // The formatter takes ownership of the zone, whose id is already copied into the key.
  fmt->adoptTimeZone(tz.release());
  // Strict parsing refuses values such as month 13 instead of rolling them into the next year.
  fmt->setLenient(false);
  fmt->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
  fmt->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
  fmt->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
  fmt->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
  // The 33rd distinct key empties this thread's cache, so a returned pointer is good only until
  // the next call here; callers use it at once and don't keep it.
  if (cache.size() >= 32) cache.clear();
  return cache.emplace(key, std::move(fmt)).first->second.get();
}

std::unique_ptr<icu::Calendar> calendar(const std::string& zone, bool lenient) {
  UErrorCode status = U_ZERO_ERROR;
  auto cal = std::make_unique<icu::GregorianCalendar>(zoneFor(zone).release(), locale(), status);
  if (U_FAILURE(status)) return nullptr;
  cal->setLenient(lenient);
  return cal;
}

}  // namespace

std::string DateFormat::format(TimePoint t, const std::string& pattern, const std::string& zone) {
  icu::SimpleDateFormat* fmt = formatter(pattern, zone);
  if (!fmt) return {};
  icu::UnicodeString out;
  fmt->format(toUDate(t), out);
  return toUtf8(out);
}

std::optional<TimePoint> DateFormat::parse(const std::string& text, const std::string& pattern,
                                           const std::string& zone) {
  if (text.empty() || pattern.empty()) return std::nullopt;
  icu::SimpleDateFormat* fmt = formatter(pattern, zone);
  if (!fmt) return std::nullopt;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pos(0);
  UDate d = fmt->parse(u, pos);
  // The whole text must match: "2015-03-02 20:00:00" against "yyyy-MM-dd" stops at index 10 of 19
  // and gives no value.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) return std::nullopt;
  return fromUDate(d);
}

DateComponents DateFormat::components(TimePoint t, const std::string& zone) {
  DateComponents c;
  auto cal = calendar(zone, true);
  if (!cal) return c;
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(toUDate(t), status);
  c.year = cal->get(UCAL_EXTENDED_YEAR, status);
  // ICU counts months from 0, so January becomes 1 here and fromComponents subtracts it again.
  c.month = cal->get(UCAL_MONTH, status) + 1;
  c.day = cal->get(UCAL_DATE, status);
  c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
  c.minute = cal->get(UCAL_MINUTE, status);
  c.second = cal->get(UCAL_SECOND, status);
  // Weekdays run from 1 for Sunday to 7 for Saturday.
  c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
  // ICU calls do nothing once the status has failed, so one check covers all the reads above.
  if (U_FAILURE(status)) return DateComponents{};
  return c;
}

std::optional<TimePoint> DateFormat::fromComponents(const DateComponents& c, const std::string& zone) {
  auto cal = calendar(zone, false);
  if (!cal) return std::nullopt;
  // Clearing drops the current time the calendar was created with, milliseconds included, so the
  // result falls on a whole second.
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, c.year);
  cal->set(UCAL_MONTH, c.month - 1);
  cal->set(UCAL_DATE, c.day);
  cal->set(UCAL_HOUR_OF_DAY, c.hour);
  cal->set(UCAL_MINUTE, c.minute);
  cal->set(UCAL_SECOND, c.second);
  UErrorCode status = U_ZERO_ERROR;
  // Fields are validated only here: with the strict calendar, 31 April fails and gives no value.
  // The weekday in c is not used.
  UDate d = cal->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return fromUDate(d);
}

TimePoint DateFormat::startOfDay(TimePoint t, const std::string& zone) {
  // The calendar has to be lenient, because the skipped-time option below has no effect on a
  // strict one.
  auto cal = calendar(zone, true);
  if (!cal) return t;
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(toUDate(t), status);
  // Where midnight does not exist (a clock change at 0:00) the day starts at the first valid time.
  cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  // The day is the zone's own: 17:00 UTC on 1 March is 01:00 on 2 March in Shanghai, so the answer
  // is 16:00 UTC on 1 March.
  cal->set(UCAL_HOUR_OF_DAY, 0);
  cal->set(UCAL_MINUTE, 0);
  cal->set(UCAL_SECOND, 0);
  cal->set(UCAL_MILLISECOND, 0);
  UDate d = cal->getTime(status);
  return U_FAILURE(status) ? t : fromUDate(d);
}

void DateFormat::setDeviceZone(const std::string& zone) {
  std::lock_guard lock(g_zoneMutex);
  g_deviceZone = zone;
}

std::string DateFormat::deviceZone() {
  std::lock_guard lock(g_zoneMutex);
  // The system's zone is detected on first use and then kept; setting an empty zone makes the next
  // call detect it again.
  if (g_deviceZone.empty()) g_deviceZone = systemZone();
  return g_deviceZone;
}

}  // namespace fnd
