#include "src/support/DateFormatter.hpp"

#include <utility>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Device.hpp"

namespace {

// A formatter without a zone of its own speaks the device's, as it is set at the moment.
std::string zoneOf(const std::string& own) {
  return own.empty() ? fnd::Device::timeZone() : own;
}

}  // namespace

DateFormatter::DateFormatter(std::string pattern, std::string zone)
    : pattern_(std::move(pattern)), zone_(std::move(zone)) {}

std::string DateFormatter::stringFromDate(fnd::TimePoint date) const {
  return fnd::DateFormat::format(date, pattern_, zoneOf(zone_));
}

std::optional<fnd::TimePoint> DateFormatter::dateFromString(const std::string& text) const {
  return fnd::DateFormat::parse(text, pattern_, zoneOf(zone_));
}
