#pragma once

#include <string>

// The service client's log. Debug lines only while the switch is on; info lines always; error
// lines also go to "zevo_log.error" in Documents when that file exists (it is never created
// here). Callers never hand it a URL's query, a password, a check code or a token.
class ZEVO_API_Log {
 public:
  static void debug(const std::string& tag, const std::string& message);
  static void info(const std::string& tag, const std::string& message);
  static void error(const std::string& tag, const std::string& message);
  static void writeTOlog(const std::string& text);
  static void showDebugInfo(bool flag);
  static bool isDebugInfoShown();
  // A line on the console with no level.
  static void console(const std::string& text);
};
