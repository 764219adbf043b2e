/*
 * Recomputes the MD5 signature of a request and compares it with the one received. check() sets
 * the signature's own two items apart, digest() sorts and joins the rest, and md5Hex() hashes the
 * text. The log-in key uses the same hash over other parts, and loginKeyMatches() tries it for two
 * neighbouring seconds with the help of secondBefore().
 */
#include "tools/standin/Signature.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "tools/standin/Codes.hpp"

namespace standin {

std::string md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0f]);
  }
  return out;
}

SignatureCheck Signature::check(const std::vector<QueryItem>& items, const std::string& secret) {
  int timeAt = -1;
  int signAt = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i].key == "time") timeAt = i;
    if (items[i].key == "sign") signAt = i;
  }
  SignatureCheck result;
  if (timeAt < 0 || items[timeAt].value.empty()) {
    result.code = code::kMissingTime;
    result.message = "缺少时间戳";
    return result;
  }
  // Filled in before the remaining checks, so the caller learns the time stamp even of a refused
  // request.
  result.time = items[timeAt].value;
  if (signAt < 0 || items[signAt].value.empty()) {
    result.code = code::kMissingSign;
    result.message = "缺少签名";
    return result;
  }
  std::vector<std::string> signedItems;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // Left out by position, not by key: an earlier duplicate "time" item still counts as signed.
    if (i != timeAt && i != signAt) signedItems.push_back(items[i].text);
  }
  if (digest(std::move(signedItems), result.time, secret) != items[signAt].value) {
    result.code = code::kBadSign;
    result.message = "签名错误";
  }
  return result;
}

std::string Signature::digest(std::vector<std::string> items, const std::string& time,
                              const std::string& secret) {
  // std::string compares as unsigned bytes: UTF-8 text sorts by character code.
  std::sort(items.begin(), items.end());
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '&';
    text += items[i];
  }
  // Items b=2 and a=1 at time T give "a=1&b=2&time=T&" and the secret; without items the text
  // begins with "&time=".
  text += "&time=" + time + "&" + secret;
  return md5Hex(text);
}

std::string Signature::loginKey(const Settings& settings, const std::string& time) {
  const std::string& sep = settings.loginKeySeparator;
  return md5Hex(settings.appSecret + sep + settings.appId + sep + time);
}

bool Signature::loginKeyMatches(const Settings& settings, const std::string& time, const std::string& key) {
  if (key.empty()) return false;
  if (loginKey(settings, time) == key) return true;
  std::string earlier = secondBefore(time);
  return !earlier.empty() && loginKey(settings, earlier) == key;
}

std::string Signature::secondBefore(const std::string& stamp) {
  // Exactly fourteen digits, so the stoi calls below cannot throw.
  if (stamp.size() != 14 ||
      !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  auto field = [&](std::size_t at, std::size_t n) { return std::stoi(stamp.substr(at, n)); };
  // The subtraction is done on seconds since 1970, which carries across fields: 20240301000000
  // becomes 20240229235959.
  std::tm tm{};
  tm.tm_year = field(0, 4) - 1900;
  tm.tm_mon = field(4, 2) - 1;
  tm.tm_mday = field(6, 2);
  tm.tm_hour = field(8, 2);
  tm.tm_min = field(10, 2);
  tm.tm_sec = field(12, 2);
  // The stamp's zone has no daylight saving, so wall-clock arithmetic in UTC is exact.
  std::time_t t = timegm(&tm) - 1;
  std::tm earlier{};
  gmtime_r(&t, &earlier);
  // Holds the 14 digits and the terminator.
  char out[16];
  std::strftime(out, sizeof out, "%Y%m%d%H%M%S", &earlier);
  return out;
}

}  // namespace standin
