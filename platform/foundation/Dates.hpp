#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"

namespace fnd {

// Calendar fields of a moment in a zone.
struct DateComponents {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;  // 1 Sunday .. 7 Saturday
};

// Dates through ICU with the zh_CN locale. `zone` is an Olson id ("Asia/Shanghai"); an empty
// zone means the device's zone (DateFormat::setDeviceZone, default the system's).
class DateFormat {
 public:
  static std::string format(TimePoint t, const std::string& pattern, const std::string& zone = "");
  // Strict: the whole text must match the pattern; otherwise nothing.
  static std::optional<TimePoint> parse(const std::string& text, const std::string& pattern,
                                        const std::string& zone = "");
  static DateComponents components(TimePoint t, const std::string& zone = "");
  static std::optional<TimePoint> fromComponents(const DateComponents& c, const std::string& zone = "");
  // The start of the calendar day of t in the zone.
  static TimePoint startOfDay(TimePoint t, const std::string& zone = "");

  static void setDeviceZone(const std::string& zone);  // tests fix it
  static std::string deviceZone();
};

}  // namespace fnd
