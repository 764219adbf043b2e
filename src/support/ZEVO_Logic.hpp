#pragma once

#include <optional>
#include <string>
#include <string_view>

// Duration and clock texts of list cells and the player, and small signing helpers.
class ZEVO_Logic {
 public:
  // "HH:mm:ss" from one hour on (whole hours, so 25 h is "25:00:00"), else "mm:ss"; fractions
  // of a second are dropped, a negative duration reads as 0.
  static std::string stringFormattedTimeFromSeconds(const double& seconds);
  static std::string stringFormattedTimeFromSecondsWenZi(const double& seconds);

  // "mm:ss" up to and including 3600 s (3600 is "60:00"), "hh:mm:ss" above; fields padded to 2.
  static std::string timeBaseLineLableSC(unsigned long seconds);
  // "m分s秒" up to and including 3600 s, "h时m分s秒" above; unpadded.
  static std::string timeBaseLineLableXQ(unsigned long seconds);

  // Puts a "0" in front of a text shorter than two characters; answers the same string.
  static std::string& returnTimeStringWithTime(std::string& time);

  // The clock part "HH:mm" of "yyyy-MM-dd HH:mm:ss" or of "yyyyMMddHHmmss"; any other text
  // comes back unchanged, nothing stays nothing.
  static std::optional<std::string> clipTheDateBySeconds(const std::optional<std::string>& date);

  // Now as "yyyyMMddHHmmss" in the device's time zone.
  static std::string getTimeStr();

  // 32 lower-case hexadecimal digits.
  static std::string MD5EncodedString(std::string_view data);

  // Appends "&time=<now>&sign=<md5>" to the URL; the signature covers the query's pieces in
  // sorted order, the time and the key. A URL without a query signs an empty one and takes
  // the parameters after a "?".
  static std::string urlParamsMd5(const std::string& url, const std::string& key);

  // "a/b/c" with "d" is "a/b/d"; a text without "/" is replaced whole.
  static std::string replaceTheLastPathFromString(const std::string& path, const std::string& bystr);

  static std::string getDevID() { return "10100002000"; }
};
