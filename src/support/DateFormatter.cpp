#include "src/support/DateFormatter.hpp"

#include <utility>

#include "platform/foundation/Dates.hpp"

DateFormatter::DateFormatter(std::string pattern, std::string zone)
    : pattern_(std::move(pattern)), zone_(std::move(zone)) {}

std::string DateFormatter::stringFromDate(fnd::TimePoint date) const {
  return fnd::DateFormat::format(date, pattern_, zone_);
}

std::optional<fnd::TimePoint> DateFormatter::dateFromString(const std::string& text) const {
  return fnd::DateFormat::parse(text, pattern_, zone_);
}
