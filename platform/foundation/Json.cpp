/*
 * Turns text into Json values and reads typed members out of them without exceptions. The strict
 * parse runs the lenient one first and then narrows what it accepts to an object or array. The
 * typed reads go through one private lookup, whose null result covers both a value that is not an
 * object and a key that is not there, so each read has only the type left to check.
 */
#include "platform/foundation/Json.hpp"

#include <climits>

namespace fnd::json {

Result<Json> parseLenient(std::string_view text) {
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return failure(3840, "The data couldn't be read because it isn't in the correct format.");
  return value;
}

Result<Json> parse(std::string_view text) {
  auto value = parseLenient(text);
  if (!value) return value;
  if (!value->is_object() && !value->is_array())
    return failure(3840, "JSON text did not start with array or object.");
  return value;
}

std::string dump(const Json& value) {
  // Bytes that are not valid UTF-8 come out as the replacement character U+FFFD; the library's
  // default handler would throw on them.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
const Json* find(const Json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  if (it == o.end()) return nullptr;
  // Points into `o`, so it holds only until that object is changed or destroyed.
  return &*it;
}
}  // namespace

bool has(const Json& o, std::string_view key) { return find(o, key) != nullptr; }

std::optional<std::string> string(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<long long> integer(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) {
    auto u = v->get<unsigned long long>();
    // Past LLONG_MAX the cast would give a negative number, so 9223372036854775808 reads as
    // absent.
    if (u > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (v->is_number_integer()) return v->get<long long>();
  if (v->is_number_float()) {
    // Out of range (or not finite) cannot become an integer.
    double d = v->get<double>();
    // The bounds are -2^63, allowed, and 2^63, not allowed; a double holds both exactly, and NaN
    // fails the comparison. What passes is cut toward zero: 2.9 gives 2, -2.9 gives -2.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  return std::nullopt;
}

std::optional<double> number(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> boolean(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  // A number other than zero is true, 0.5 included, while a string such as "true" is absent.
  if (v->is_number()) return v->get<double>() != 0;
  return std::nullopt;
}

const Json* object(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_object() ? v : nullptr;
}

const Json* array(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_array() ? v : nullptr;
}

}  // namespace fnd::json
