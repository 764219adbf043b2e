/*
 * Signs and encodes request text, normalises URLs, parses replies and shows messages for the
 * service client. urlParamsMd5 ties several helpers together: it splits the query, sorts and joins
 * the parts, stamps them with getTimeStr and hashes them with MD5EncodedString. The only state
 * kept here is the alert presenter, which a mutex guards.
 */
#include "src/service/ZEVO_Utils.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

// A fixed zone makes the time stamps independent of the device's own time zone.
constexpr const char* kServiceZone = "Asia/Shanghai";

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  // n separators give n + 1 parts, and empty text gives one empty part, so the result is never
  // empty and back() on it is valid.
  std::string::size_type start = 0;
  while (true) {
    auto at = text.find(sep, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

std::mutex g_presenterMutex;
ZEVO_Utils::AlertPresenter g_presenter;

}  // namespace

std::string ZEVO_Utils::urlParamsMd5(const std::string& url, const ServiceParams& paras,
                                     const std::string& secret) {
  std::string prefix;
  std::string query;
  if (url.rfind("http", 0) == 0) {
    std::string u = url;
    auto q = u.find('?');
    // A URL without a query gets a "?" and q points at it, so the prefix is the whole URL and the
    // query is empty.
    if (q == std::string::npos) {
      u += "?";
      q = u.size() - 1;
    }
    prefix = u.substr(0, q + 1);
    query = u.substr(q + 1);
  } else {
    query = url;
  }

  std::vector<std::string> queryItems = split(query, '&');
  // An empty query or a closing "&" leaves one empty part, which would put a stray "&" into the
  // signed text.
  if (queryItems.back().empty()) queryItems.pop_back();

  std::vector<std::string> items = queryItems;
  // Values are signed raw here but sent percent-encoded below; parts of the original query go into
  // both as they came.
  for (const auto& [key, value] : paras) items.push_back(key + "=" + value);
  // Byte order of UTF-8 is code-point order: "=" sorts after the digits and before the letters.
  std::sort(items.begin(), items.end());

  // Read once: a second call could fall in the next second, and the time sent would not match the
  // time signed. With b=2 in the query and a=1 in paras, the signed text is a=1&b=2&time=, the
  // time, & and the secret; the secret is not part of the result.
  const std::string t = getTimeStr();
  const std::string signedText = join(items, "&") + "&time=" + t + "&" + secret;
  const std::string sign = MD5EncodedString(signedText);

  std::vector<std::string> output;
  for (const auto& [key, value] : paras) output.push_back(key + "=" + URLEncodedStringWithString(value));
  output.insert(output.end(), queryItems.begin(), queryItems.end());
  output.push_back("time=" + t);
  return prefix + join(output, "&") + "&sign=" + sign;
}

std::string ZEVO_Utils::loginKeyss(const std::string& first, const std::string& second) {
  const std::string separator = ServiceSettings::current().loginKeySeparator;
  return MD5EncodedString(second + separator + first + separator + getTimeStr());
}

std::string ZEVO_Utils::getTimeStr() {
  return fnd::DateFormat::format(fnd::Clock::now(), "yyyyMMddHHmmss", kServiceZone);
}

std::string ZEVO_Utils::MD5EncodedString(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Each byte gives two digits, high half first, so the 16 bytes of MD5 become 32 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0x0f];
  }
  return out;
}

std::string ZEVO_Utils::URLEncodedStringWithString(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Works on bytes, so é in UTF-8 becomes %C3%A9; unsigned keeps c >> 4 within 0 to 15 as an
  // index. Text already encoded is encoded again: %20 becomes %2520.
  for (unsigned char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0f];
    }
  }
  return out;
}

fnd::Result<std::string> ZEVO_Utils::checkUrl(const std::string& url) {
  auto scheme = url.find("://");
  if (scheme == std::string::npos) {
    const std::string reason = "the URL has no scheme";
    ZEVO_API_Log::debug("ZEVO_EXCEPTION", reason);
    return fnd::failure(1, reason);
  }
  const std::string kept = url.substr(0, scheme + 3);
  const std::string rest = url.substr(scheme + 3);

  // Only what stands before the query is logged: the query carries the token and passwords.
  std::vector<std::string> shown = split(rest.substr(0, rest.find('?')), '/');
  ZEVO_API_Log::debug("checkUrl:", "(" + join(shown, ", ") + ")");

  // Dropping empty parts merges repeated slashes and removes a closing one: "h//a/" becomes "h/a".
  // A URL with nothing after its scheme is accepted as well.
  std::vector<std::string> components;
  for (auto& c : split(rest, '/'))
    if (!c.empty()) components.push_back(std::move(c));
  return kept + join(components, "/");
}

std::optional<fnd::Json> ZEVO_Utils::JSONObjectFromData(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  auto parsed = fnd::json::parse(*data);
  if (!parsed) {
    // The domain only: the parser's message may quote the reply.
    ZEVO_API_Log::error("+[ZEVO_Utils JSONObjectFromData:]", "JSONSerializationErrorDomain");
    return std::nullopt;
  }
  return std::move(parsed.value());
}

fnd::TimePoint ZEVO_Utils::BeijingTime() {
  const char* pattern = "yyyy-MM-dd HH:mm:ss";
  const fnd::TimePoint now = fnd::Clock::now();
  // Formatting and parsing use the same zone, so the offset cancels out: the result is the present
  // moment cut to whole seconds, not one shifted by hours.
  auto back =
      fnd::DateFormat::parse(fnd::DateFormat::format(now, pattern, kServiceZone), pattern, kServiceZone);
  if (back) return *back;
  return std::chrono::time_point_cast<std::chrono::seconds>(now);
}

void ZEVO_Utils::showMessage(const std::string& text) {
  // Copied under the lock and called outside it, so a presenter may itself call showMessage or
  // setAlertPresenter without deadlock.
  AlertPresenter presenter;
  {
    std::lock_guard lock(g_presenterMutex);
    presenter = g_presenter;
  }
  if (presenter)
    presenter("", text, "确定");
  else
    ZEVO_API_Log::console(text);
}

void ZEVO_Utils::setAlertPresenter(AlertPresenter presenter) {
  std::lock_guard lock(g_presenterMutex);
  g_presenter = std::move(presenter);
}
