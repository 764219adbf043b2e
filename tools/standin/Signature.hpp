#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/QueryItems.hpp"
#include "tools/standin/Settings.hpp"

namespace standin {

// Lower-case hexadecimal MD5 of the bytes.
std::string md5Hex(std::string_view bytes);

// The outcome of checking one request's signature.
struct SignatureCheck {
  int code = 0;         // 0 when the signature holds, else a refusal code (Codes.hpp)
  std::string message;  // what was wrong
  std::string time;     // the request's time stamp, when it had one
  bool ok() const { return code == 0; }
};

// The service's side of the request signature. A client sends its parameters percent-encoded
// and the items of its URL's own query as they stand, then "time" and "sign"; the digest covers
// the raw items. So the service decodes every received item, sets the signature's own two
// aside, sorts the rest by their whole text byte by byte and recomputes.
class Signature {
 public:
  // `items` are all received items in their order. The last "time" item and the last "sign"
  // item are the signature's; every other item (empty ones included) was signed.
  static SignatureCheck check(const std::vector<QueryItem>& items, const std::string& secret);

  // MD5 over: the items sorted and joined by "&", then "&time=" + time, then "&" + secret.
  static std::string digest(std::vector<std::string> items, const std::string& time,
                            const std::string& secret);

  // The device log-in key: MD5 of secret + separator + appid + separator + time.
  static std::string loginKey(const Settings& settings, const std::string& time);

  // Whether `key` is the log-in key of `time` or of the second before it: the client takes the
  // key's time stamp just before the signature's, so the two may straddle a second.
  static bool loginKeyMatches(const Settings& settings, const std::string& time, const std::string& key);

  // The "yyyyMMddHHmmss" time stamp one second earlier; empty when `stamp` is not one.
  static std::string secondBefore(const std::string& stamp);
};

}  // namespace standin
