#include "src/support/BPDateFormatter.hpp"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/unistr.h>

#include <array>
#include <limits>
#include <mutex>

#include "platform/foundation/Device.hpp"

namespace {

constexpr std::array<const char*, 6> kPatterns = {
    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy年MM月dd日", "yyyyMMdd", "yyyyMMddHHmmss", "HH:mm",
};

constexpr unsigned long kServerTimeStyle = 0;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool digits(const std::string& text, size_t from, size_t count, int& value) {
  value = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The local wall time, in seconds from the epoch as if the zone were UTC, of a service stamp in
// its exact form "yyyy-MM-dd HH:mm:ss" with every field in range; nothing for any other text,
// which the full formatter then judges.
std::optional<long long> exactServerStamp(const std::string& text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int y, mo, d, h, mi, s;
  if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
      !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
    return std::nullopt;
  // Old stamps (local mean times, the calendar reform) and late ones, whose moments the
  // formatter rounds, are left to it.
  if (y < 1970 || y > 2100 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int monthDays = kDays[mo - 1] + (mo == 2 && leap ? 1 : 0);
  if (d < 1 || d > monthDays) return std::nullopt;
  return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 +
         s;
}

// A stretch of time in which a zone keeps one offset from UTC. Wall times that lie a day or
// more inside it map to one moment only; nearer a change of offset the full formatter decides.
struct SteadyOffset {
  std::string zone;
  bool known = false;
  long long from = 0, to = 0;  // seconds from the epoch, UTC
  long long offset = 0;        // seconds east of UTC
};

constexpr long long kMargin = 86400;
constexpr double kMs = 1000.0;

bool steadyOffsetAround(const std::string& zoneId, long long utcGuess, SteadyOffset& out) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
  if (!tz || *tz == icu::TimeZone::getUnknown()) return false;
  auto* basic = dynamic_cast<icu::BasicTimeZone*>(tz.get());
  if (!basic) return false;
  const UDate at = static_cast<double>(utcGuess) * kMs;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  tz->getOffset(at, false, raw, dst, status);
  if (U_FAILURE(status)) return false;
  icu::TimeZoneTransition transition;
  double from = -1e300, to = 1e300;
  if (basic->getPreviousTransition(at, true, transition)) from = transition.getTime();
  if (basic->getNextTransition(at, false, transition)) to = transition.getTime();
  out.zone = zoneId;
  out.known = true;
  out.offset = (raw + dst) / 1000;
  out.from = from < -1e17 ? std::numeric_limits<long long>::min() / 2 : static_cast<long long>(from / kMs);
  out.to = to > 1e17 ? std::numeric_limits<long long>::max() / 2 : static_cast<long long>(to / kMs);
  return true;
}

// The moment of an exact service stamp in the zone, when it lies well inside a steady stretch.
std::optional<fnd::TimePoint> fastServerStamp(const std::string& text) {
  const auto wall = exactServerStamp(text);
  if (!wall) return std::nullopt;
  const std::string zone = fnd::Device::timeZone();
  static std::mutex mutex;
  static SteadyOffset steady;
  std::lock_guard lock(mutex);
  auto inside = [&] {
    const long long utc = *wall - steady.offset;
    return steady.known && steady.zone == zone && utc - kMargin >= steady.from && utc + kMargin < steady.to;
  };
  if (!inside()) {
    SteadyOffset found;
    if (!steadyOffsetAround(zone, *wall - (steady.zone == zone ? steady.offset : 0), found))
      return std::nullopt;
    steady = found;
    if (!inside()) return std::nullopt;
  }
  return fnd::TimePoint(std::chrono::seconds(*wall - steady.offset));
}

}  // namespace

BPDateFormatter& BPDateFormatter::sharedFormatter() {
  static BPDateFormatter* shared = new BPDateFormatter();
  return *shared;
}

std::shared_ptr<const DateFormatter> BPDateFormatter::fmtterForStyle(unsigned long style) {
  if (style >= kPatterns.size()) return nullptr;
  const std::string pattern = kPatterns[style];
  auto it = fmtters_.find(pattern);
  if (it == fmtters_.end()) {
    it = fmtters_.emplace(pattern, std::make_shared<const DateFormatter>(pattern)).first;
  }
  return it->second;
}

std::optional<fnd::TimePoint> BPDateFormatter::dateFromString(const std::string& text,
                                                              unsigned long fmtStyle) {
  if (fmtStyle == kServerTimeStyle) {
    if (auto moment = fastServerStamp(text)) return moment;
  }
  auto fmtter = sharedFormatter().fmtterForStyle(fmtStyle);
  if (!fmtter) return std::nullopt;
  return fmtter->dateFromString(text);
}

std::string BPDateFormatter::stringFromDate(fnd::TimePoint date, unsigned long fmtStyle) {
  auto fmtter = sharedFormatter().fmtterForStyle(fmtStyle);
  if (!fmtter) return {};
  return fmtter->stringFromDate(date);
}
