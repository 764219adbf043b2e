/*
 * Formats durations and timestamps as text, and signs URLs with an MD5 digest. The duration
 * functions divide seconds into fields and differ in padding, units and what they do at exactly
 * one hour. The small split and join helpers take a query or path apart and put it together again,
 * and the regular expression helper reports whether it matched, so that timestamp layouts can be
 * tried in turn. Signing ties these together: sorted query, current time, key, then digest.
 */
#include "src/support/ZEVO_Logic.hpp"

#include <openssl/evp.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Device.hpp"

namespace {

std::string padded(unsigned long value) {
  std::string text = std::to_string(value);
  // The call answers a reference to the local text; returning by value copies it before the local
  // ends.
  return ZEVO_Logic::returnTimeStringWithTime(text);
}

// Gives one piece more than there are separators, so the result is never empty: "" gives one empty
// piece and "a/" gives "a" and "".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string::size_type from = 0;
  for (;;) {
    auto at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return pieces;
    from = at + 1;
  }
}

std::string join(const std::vector<std::string>& pieces, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) text += separator;
    text += pieces[i];
  }
  return text;
}

// Every match of `pattern` in `text` replaced by `replacement`; nothing when nothing matched.
std::optional<std::string> replaceAllMatches(const icu::UnicodeString& text, const char* pattern,
                                             const char* replacement) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), text, 0, status);
  // A text without a match is told apart from a replaced one, which lets the caller go on to its
  // next pattern.
  if (U_FAILURE(status) || !matcher.find()) return std::nullopt;
  matcher.reset();
  icu::UnicodeString replaced = matcher.replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  return replaced.toUTF8String(out);
}

}  // namespace

std::string ZEVO_Logic::stringFormattedTimeFromSeconds(const double& seconds) {
  // Negative and NaN are 0; a live (indefinite) duration, +infinity or anything past the range
  // of the count takes its largest value.
  constexpr double kBeyondCount = 18446744073709551616.0;  // 2^64
  const double whole = seconds > 0 ? std::floor(seconds) : 0;
  const unsigned long long total =
      whole >= kBeyondCount ? ULLONG_MAX : static_cast<unsigned long long>(whole);
  char text[48];
  // 3725 s gives "01:02:05". Exactly 3600 s is "01:00:00" here, unlike the functions below, which
  // still count it in minutes.
  if (seconds >= 3600.0) {
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", total / 3600, total % 3600 / 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%02llu:%02llu", total / 60, total % 60);
  }
  return text;
}

std::string ZEVO_Logic::stringFormattedTimeFromSecondsWenZi(const double& seconds) {
  return stringFormattedTimeFromSeconds(seconds);
}

std::string ZEVO_Logic::timeBaseLineLableSC(unsigned long s) {
  if (s <= 3600) return padded(s / 60) + ":" + padded(s % 60);
  return padded(s / 3600) + ":" + padded(s % 3600 / 60) + ":" + padded(s % 60);
}

std::string ZEVO_Logic::timeBaseLineLableXQ(unsigned long s) {
  if (s <= 3600) return std::to_string(s / 60) + "分" + std::to_string(s % 60) + "秒";
  return std::to_string(s / 3600) + "时" + std::to_string(s % 3600 / 60) + "分" + std::to_string(s % 60) +
         "秒";
}

std::string& ZEVO_Logic::returnTimeStringWithTime(std::string& time) {
  // Length is counted in UTF-16 units, not bytes, so one Chinese character also gets the zero. An
  // empty text becomes "0".
  if (icu::UnicodeString::fromUTF8(time).length() < 2) time.insert(0, "0");
  return time;
}

std::optional<std::string> ZEVO_Logic::clipTheDateBySeconds(const std::optional<std::string>& date) {
  if (!date) return std::nullopt;
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(*date);
  // "2015-03-04 12:34:56" has its hour in group 4 and its minute in group 5, giving "12:34".
  if (auto clipped = replaceAllMatches(text, "(.*)-(.*)-(.*)\\s(.*):(.*):(.*).*", "$4:$5")) return clipped;
  // The compact form is cut by width: four characters of year, then pairs. "20150304123456" also
  // gives "12:34", and fewer than fourteen word characters do not match.
  if (auto clipped = replaceAllMatches(text, "(\\w{4})(\\w{2})(\\w{2})(\\w{2})(\\w{2})(\\w{2}).*", "$4:$5")) {
    return clipped;
  }
  return date;
}

std::string ZEVO_Logic::getTimeStr() {
  return fnd::DateFormat::format(fnd::Clock::now(), "yyyyMMddHHmmss", fnd::Device::timeZone());
}

std::string ZEVO_Logic::MD5EncodedString(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x0A is written "0a".
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 0xF];
  }
  return text;
}

std::string ZEVO_Logic::urlParamsMd5(const std::string& url, const std::string& key) {
  const auto mark = url.find('?');
  std::string signedText;
  if (mark != std::string::npos) {
    auto pieces = split(url.substr(mark + 1), '&');
    // Sorting whole "name=value" pieces by bytes makes the signature independent of the order in
    // the URL. The URL itself keeps its order.
    std::sort(pieces.begin(), pieces.end());
    signedText = join(pieces, "&");
  }
  // Read once, so the time that is signed is the time that is sent.
  const std::string time = getTimeStr();
  // For "?b=2&a=1" the signed text is "a=1&b=2&time=<now>&<key>"; without a query it starts at
  // "&time=". The key enters the digest but is not added to the URL.
  signedText += "&time=" + time + "&" + key;
  const std::string sign = MD5EncodedString(signedText);
  return url + (mark == std::string::npos ? "?" : "&") + "time=" + time + "&sign=" + sign;
}

std::string ZEVO_Logic::replaceTheLastPathFromString(const std::string& path, const std::string& bystr) {
  auto pieces = split(path, '/');
  // split gives at least one piece, so back() is valid. "a/b/" ends in an empty piece, and with
  // "d" becomes "a/b/d".
  pieces.back() = bystr;
  return join(pieces, "/");
}
