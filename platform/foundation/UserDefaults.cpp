/*
 * Keeps settings in one JSON object in memory and mirrors it to a file. standard() first compares
 * the home's generation with the one last loaded and reloads when they differ, so values of one
 * home do not show up in another. The setters end in store(), which changes the object and writes
 * the whole file; the getters go through find() and convert between JSON types where that makes
 * sense. Nothing here locks, so callers must not use it from several threads at once.
 */
#include "platform/foundation/UserDefaults.hpp"

#include <algorithm>
#include <climits>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"

namespace fnd {
namespace {
// JSON text cannot hold arbitrary bytes, so setBytes() stores an object with this one key and the
// base64 text, and bytes() accepts only that shape.
constexpr const char* kBytesTag = "$bytes";

fs::path defaultsPath() { return AppHome::library() / "Preferences" / "defaults.json"; }
}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  defaults.bind();
  return defaults;
}

void UserDefaults::bind() {
  if (generation_ == AppHome::generation()) return;
  reload();
}

void UserDefaults::reload() {
  generation_ = AppHome::generation();
  // Emptied before reading, so a file that is missing, unparsable or not an object leaves no
  // settings instead of the old ones.
  values_ = Json::object();
  auto bytes = readFile(defaultsPath());
  if (!bytes) return;
  auto parsed = json::parse(*bytes);
  if (parsed && parsed->is_object()) values_ = std::move(*parsed);
}

bool UserDefaults::synchronize() {
  return writeFileAtomic(defaultsPath(), json::dump(values_), fs::perms(0600)).ok();
}

// The value stays in memory even when the write fails; the result is dropped here, and a caller
// who needs it calls synchronize().
void UserDefaults::store(const std::string& key, Json value) {
  values_[key] = std::move(value);
  synchronize();
}

// The pointer leads into values_ and holds only until the next change or reload.
const Json* UserDefaults::find(const std::string& key) {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool UserDefaults::has(const std::string& key) { return find(key) != nullptr; }

void UserDefaults::remove(const std::string& key) {
  if (values_.erase(key) > 0) synchronize();
}

void UserDefaults::setString(const std::string& key, const std::string& value) { store(key, value); }
void UserDefaults::setBool(const std::string& key, bool value) { store(key, value); }
void UserDefaults::setInteger(const std::string& key, long long value) { store(key, value); }
void UserDefaults::setDouble(const std::string& key, double value) { store(key, value); }
void UserDefaults::setBytes(const std::string& key, const std::string& bytes) {
  store(key, Json{{kBytesTag, base64Encode(bytes)}});
}
void UserDefaults::setObject(const std::string& key, const Json& value) {
  // Storing null means removing the key, so has() is false afterwards.
  if (value.is_null()) {
    remove(key);
    return;
  }
  store(key, value);
}

std::optional<std::string> UserDefaults::string(const std::string& key) {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  // The integer 42 reads as "42"; a fraction, a boolean or an object reads as absent.
  if (v->is_number_integer()) return std::to_string(v->get<long long>());
  return std::nullopt;
}

std::optional<bool> UserDefaults::boolean(const std::string& key) {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    const auto s = v->get<std::string>();
    // The comparison is exact: any other string, "TRUE" included, is false, not absent.
    return s == "1" || s == "YES" || s == "yes" || s == "true";
  }
  return std::nullopt;
}

std::optional<long long> UserDefaults::integer(const std::string& key) {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  // Integers are read as integers: through a double, values beyond 2^53 would change.
  if (v->is_number_unsigned())
    return static_cast<long long>(std::min<unsigned long long>(v->get<unsigned long long>(), LLONG_MAX));
  if (v->is_number_integer()) return v->get<long long>();
  if (v->is_number_float()) {
    double d = v->get<double>();
    // The upper bound is 2^63 and excluded, because LLONG_MAX itself has no exact double. Written
    // as a negation, the test also turns away NaN. What passes is cut toward zero: 2.9 becomes 2,
    // -2.9 becomes -2.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  // Leading digits count, so "12abc" gives 12 and "abc" gives 0, not absent.
  if (v->is_string()) return std::atoll(v->get<std::string>().c_str());
  return std::nullopt;
}

std::optional<double> UserDefaults::number(const std::string& key) {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
  if (v->is_string()) return std::atof(v->get<std::string>().c_str());
  return std::nullopt;
}

std::optional<std::string> UserDefaults::bytes(const std::string& key) {
  const Json* v = find(key);
  if (!v || !v->is_object()) return std::nullopt;
  auto tag = v->find(kBytesTag);
  if (tag == v->end() || !tag->is_string()) return std::nullopt;
  auto decoded = base64Decode(tag->get<std::string>());
  if (!decoded) return std::nullopt;
  return *decoded;
}

std::optional<Json> UserDefaults::object(const std::string& key) {
  const Json* v = find(key);
  if (!v) return std::nullopt;
  return *v;
}

}  // namespace fnd
