/*
 * Compares a date strictly with both ends, so equality with either gives 2.
 */
#include "src/support/BPDateRange.hpp"

int BPDateRange::compareDate(fnd::TimePoint date) const {
  if (!startDate_ || !endDate_) return 2;
  if (*startDate_ < date && *endDate_ < date) return 0;
  if (*startDate_ < date && date < *endDate_) return 1;
  return 2;
}
