#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"

// A date formatter with one fixed pattern, speaking zh_CN in the device's time zone (the device
// profile's, fnd::Device::timeZone) unless it is given a zone of its own. Cheap to keep; the
// zone is looked up on every call, so a change of the device's zone is seen at once.
class DateFormatter {
 public:
  explicit DateFormatter(std::string pattern, std::string zone = "");

  const std::string& dateFormat() const { return pattern_; }
  const std::string& timeZone() const { return zone_; }

  std::string stringFromDate(fnd::TimePoint date) const;
  // Nothing when the whole text does not match the pattern.
  std::optional<fnd::TimePoint> dateFromString(const std::string& text) const;

 private:
  std::string pattern_;
  std::string zone_;
};
