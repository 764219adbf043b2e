#pragma once

#include <chrono>

namespace fnd {

using TimePoint = std::chrono::system_clock::time_point;
using Seconds = std::chrono::duration<double>;

// The one source of "now" for the whole client. In normal runs it reads the system clock;
// tests switch it to a manual clock that only moves when they advance it (the run loop's
// advance() fires due timers in order as it goes).
class Clock {
 public:
  static TimePoint now();
  static double nowSeconds();  // seconds since 1970

  static void useManual(TimePoint start);
  static void useManual(double secondsSince1970);
  static void useSystem();
  static bool isManual();
  // Moves the manual clock; has no effect on the system clock.
  static void set(TimePoint t);
};

inline TimePoint fromSeconds(double secondsSince1970) {
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Seconds(secondsSince1970)));
}
inline double toSeconds(TimePoint t) {
  return std::chrono::duration_cast<Seconds>(t.time_since_epoch()).count();
}

}  // namespace fnd
