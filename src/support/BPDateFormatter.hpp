#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "src/support/DateFormatter.hpp"

// The six fixed date patterns of the client, by style number:
//   0 "yyyy-MM-dd HH:mm:ss"  server time stamps
//   1 "yyyy-MM-dd"           day stamps
//   2 "yyyy年MM月dd日"        the long date shown to the user
//   3 "yyyyMMdd"             compact day stamps in requests
//   4 "yyyyMMddHHmmss"       compact time stamps in requests
//   5 "HH:mm"                clock time
// Every formatter speaks zh_CN in the device's time zone. A style outside 0 to 5 has no
// pattern: it parses nothing and prints an empty text.
class BPDateFormatter {
 public:
  static BPDateFormatter& sharedFormatter();

  // The formatter of the style's pattern, made on first request and kept; null for a style
  // without a pattern.
  std::shared_ptr<const DateFormatter> fmtterForStyle(unsigned long style);

  static std::optional<fnd::TimePoint> dateFromString(const std::string& text, unsigned long fmtStyle);
  static std::string stringFromDate(fnd::TimePoint date, unsigned long fmtStyle);

 private:
  BPDateFormatter() = default;

  std::map<std::string, std::shared_ptr<const DateFormatter>> fmtters_;
};
