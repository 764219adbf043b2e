/*
 * Splits addresses with libcurl's URL parser and percent-encodes text for use inside one. parse()
 * copies the scheme and host out of a temporary CURLU handle, while rawAuthority() does no parsing
 * and cuts the authority out of the text as it was written.
 */
#include "platform/foundation/UrlParts.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace fnd {
namespace {

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// libcurl allocates the text, so it is copied and released here. A part the address lacks is an
// error code from curl_url_get and comes back as none.
std::optional<std::string> part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
  std::string out = text;
  curl_free(text);
  return out;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<UrlParts> UrlParts::parse(std::string_view address) {
  std::unique_ptr<CURLU, UrlFree> url(curl_url());
  if (!url) return std::nullopt;
  // The same reading a transfer gets: CURLOPT_URL hands the text to this parser unchanged.
  const std::string text(address);
  // The flag admits schemes libcurl cannot transfer; an address without a scheme is still refused.
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  auto scheme = part(url.get(), CURLUPART_SCHEME);
  auto host = part(url.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  UrlParts parts;
  parts.scheme = lower(*scheme);
  parts.host = lower(*host);
  parts.hasUserInfo = part(url.get(), CURLUPART_USER).has_value() ||
                      part(url.get(), CURLUPART_PASSWORD).has_value() ||
                      part(url.get(), CURLUPART_OPTIONS).has_value();
  return parts;
}

std::optional<std::string_view> UrlParts::rawAuthority(std::string_view address) {
  auto scheme = address.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  std::string_view rest = address.substr(scheme + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

std::string percentEncoded(std::string_view text, std::string_view plain) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Spelled out instead of isalnum, whose answer depends on the locale.
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum || (c != 0 && plain.find(static_cast<char>(c)) != std::string_view::npos)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: "&" is 0x26 and becomes "%26".
      out += hex[c >> 4];
      out += hex[c & 0x0f];
    }
  }
  return out;
}

}  // namespace fnd
