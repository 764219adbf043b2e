#include "src/support/BPDateFormatter.hpp"

#include <array>

namespace {

constexpr std::array<const char*, 6> kPatterns = {
    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy年MM月dd日", "yyyyMMdd", "yyyyMMddHHmmss", "HH:mm",
};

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
  auto fmtter = sharedFormatter().fmtterForStyle(fmtStyle);
  if (!fmtter) return std::nullopt;
  return fmtter->dateFromString(text);
}

std::string BPDateFormatter::stringFromDate(fnd::TimePoint date, unsigned long fmtStyle) {
  auto fmtter = sharedFormatter().fmtterForStyle(fmtStyle);
  if (!fmtter) return {};
  return fmtter->stringFromDate(date);
}
