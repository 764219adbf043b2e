#pragma once

#include <optional>

#include "platform/foundation/Clock.hpp"

// A start and end pair that places a moment before, inside or after it. Either end may be
// missing.
class BPDateRange {
 public:
  BPDateRange(std::optional<fnd::TimePoint> startDate, std::optional<fnd::TimePoint> endDate)
      : startDate_(startDate), endDate_(endDate) {}

  const std::optional<fnd::TimePoint>& startDate() const { return startDate_; }
  const std::optional<fnd::TimePoint>& endDate() const { return endDate_; }

  // 0: the range is over (both ends lie before the date); 1: the date lies strictly inside;
  // 2: everything else: not begun, exactly at the end, or an end is missing.
  int compareDate(fnd::TimePoint date) const;

 private:
  std::optional<fnd::TimePoint> startDate_;
  std::optional<fnd::TimePoint> endDate_;
};
