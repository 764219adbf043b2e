#pragma once

#include <cmath>
#include <cstdint>

namespace media {

// A point or span of media time: value / timescale seconds. An invalid time stands for "not
// known yet"; an indefinite one for "has no end" (a live stream's duration).
struct Time {
  std::int64_t value = 0;
  std::int32_t timescale = 0;  // 0: invalid
  bool indefinite = false;

  static Time make(std::int64_t value, std::int32_t timescale) { return {value, timescale, false}; }
  static Time seconds(double s, std::int32_t timescale = 1000000000) {
    if (!std::isfinite(s)) return invalid();
    return {static_cast<std::int64_t>(std::llround(s * timescale)), timescale, false};
  }
  static Time invalid() { return {}; }
  static Time indefiniteTime() { return {0, 1, true}; }
  static Time zero() { return {0, 1, false}; }

  bool isValid() const { return timescale > 0; }
  bool isIndefinite() const { return isValid() && indefinite; }
  bool isNumeric() const { return isValid() && !indefinite; }
  // Seconds; NaN when invalid, infinity when indefinite.
  double toSeconds() const {
    if (!isValid()) return std::nan("");
    if (indefinite) return INFINITY;
    return static_cast<double>(value) / timescale;
  }
};

struct TimeRange {
  Time start;
  Time duration;
};

}  // namespace media
