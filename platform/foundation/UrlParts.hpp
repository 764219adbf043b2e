#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fnd {

// An absolute address split by the same parser the HTTP layer fetches with (libcurl's URL
// interface), so that a host decided here is the host a transfer connects to.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address keeps its brackets
  bool hasUserInfo = false;

  // None when the parser refuses the address or it has no host.
  static std::optional<UrlParts> parse(std::string_view address);
  // The authority as written: the text after "scheme://" up to the first "/", "?" or "#".
  // None when the address has no "://".
  static std::optional<std::string_view> rawAuthority(std::string_view address);
};

// Every byte but ASCII letters, digits and those of `plain` as %XX (upper-case hex), so the text
// stands as one value in a query or a path, whatever "&", "=" or "/" it holds.
std::string percentEncoded(std::string_view text, std::string_view plain = "-._~");

}  // namespace fnd
