/*
 * Answers questions about the device from system calls, from a stored profile and from a file in
 * the home. Profile values are read from the user defaults again on each call, and a missing or
 * unusable one gives way to a built-in default. The time zone and the identifier are also cached,
 * each under its own mutex; the identifier's cache holds only while AppHome reports the same
 * generation.
 */
#include "platform/foundation/Device.hpp"

#include <sys/utsname.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace fnd {
namespace {

constexpr const char* kProfileKey = "DeviceProfile";
constexpr const char* kIdentifierFile = "DeviceIdentifier";

// A stored value that is not a JSON object counts as an empty profile, so callers can look up keys
// without checking.
Json profile() {
  auto value = UserDefaults::standard().object(kProfileKey);
  return value && value->is_object() ? *value : Json::object();
}

std::string profileText(const char* key, const char* fallback) {
  auto v = json::string(profile(), key);
  return v && !v->empty() ? *v : std::string(fallback);
}

// Zero, negative, infinite and NaN settings all give the fallback.
double positive(const Json& p, const char* key, double fallback) {
  auto v = json::number(p, key);
  return v && std::isfinite(*v) && *v > 0 ? *v : fallback;
}

// uuid_parse stops at the first NUL, so the size check is what rejects 36 good characters followed
// by a NUL and more.
bool isUuid(const std::string& text) {
  uuid_t parsed;
  return text.size() == 36 && uuid_parse(text.c_str(), parsed) == 0;
}

std::string newUuid() {
  uuid_t id;
  uuid_generate(id);
  // 36 characters of text and the closing NUL.
  char text[37] = {};
  uuid_unparse_upper(id, text);
  return text;
}

std::mutex g_deviceMutex;
std::string g_identifier;
std::uint64_t g_identifierGeneration = UINT64_MAX;

}  // namespace

std::string Device::systemName() {
  return "iPhone OS";
}
std::string Device::systemVersion() {
  return profileText("systemVersion", "7.1");
}
std::string Device::model() {
  return profileText("model", "iPhone");
}

std::string Device::machine() {
  struct utsname u {};
  if (::uname(&u) != 0) return "unknown";
  return u.machine;
}

std::string Device::name() {
  char host[256] = {};
  // One byte less than the buffer is offered, so even a cut-off name ends in NUL.
  if (::gethostname(host, sizeof host - 1) != 0 || !*host) return "localhost";
  return host;
}

ScreenSize Device::screen() {
  const Json p = profile();
  ScreenSize defaults;
  ScreenSize s;
  s.width = positive(p, "screenWidth", defaults.width);
  s.height = positive(p, "screenHeight", defaults.height);
  s.scale = positive(p, "screenScale", defaults.scale);
  return s;
}

std::string Device::timeZone() {
  constexpr const char* kDefaultZone = "Asia/Shanghai";
  auto id = json::string(profile(), "timeZone");
  if (!id || id->empty()) return kDefaultZone;
  // Every date of the client asks for the zone: the last answer is kept for the same setting.
  static std::mutex mutex;
  static std::string lastSetting, lastZone;
  std::lock_guard lock(mutex);
  if (*id == lastSetting && !lastZone.empty()) return lastZone;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*id)));
  // ICU answers an id it does not know with its "unknown" zone, not with null, hence the
  // comparison.
  const bool known = zone && *zone != icu::TimeZone::getUnknown();
  // A rejected setting is remembered too, paired with the default zone, so it costs one ICU lookup
  // and not one per call.
  lastSetting = *id;
  lastZone = known ? *id : kDefaultZone;
  return lastZone;
}

std::string Device::identifier() {
  std::lock_guard lock(g_deviceMutex);
  // A new home generation makes the cached identifier stale, and the file is read again.
  if (g_identifierGeneration == AppHome::generation() && !g_identifier.empty()) return g_identifier;
  const fs::path path = AppHome::library() / kIdentifierFile;
  std::string id;
  if (auto bytes = readFile(path)) {
    id = *bytes;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
  }
  // A lower-case identifier in the file is returned in the same form that newUuid() makes.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!isUuid(id)) {
    id = newUuid();
    // A failed write still gives this run one identifier; the next run makes another.
    writeFileAtomic(path, id + "\n", fs::perms(0600));
  }
  g_identifier = id;
  g_identifierGeneration = AppHome::generation();
  return id;
}

}  // namespace fnd
