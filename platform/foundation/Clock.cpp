/*
 * Answers the time from the system clock or from a stored instant, as an atomic flag selects; a
 * mutex guards the instant.
 */
#include "platform/foundation/Clock.hpp"

#include <atomic>
#include <mutex>

namespace fnd {
namespace {
std::atomic<bool> g_manual{false};
std::mutex g_clockMutex;
TimePoint g_manualNow;
}  // namespace

TimePoint Clock::now() {
  if (!g_manual.load()) return std::chrono::system_clock::now();
  std::lock_guard lock(g_clockMutex);
  return g_manualNow;
}

double Clock::nowSeconds() { return toSeconds(now()); }

void Clock::useManual(TimePoint start) {
  std::lock_guard lock(g_clockMutex);
  g_manualNow = start;
  // Raised after the instant is stored, so a reader that sees the flag gets the new start.
  g_manual = true;
}

void Clock::useManual(double secondsSince1970) { useManual(fromSeconds(secondsSince1970)); }

void Clock::useSystem() { g_manual = false; }

bool Clock::isManual() { return g_manual.load(); }

void Clock::set(TimePoint t) {
  std::lock_guard lock(g_clockMutex);
  g_manualNow = t;
}

}  // namespace fnd
