/*
 * Reads typed values out of server dictionaries without failing on unexpected input. Lookups go
 * through one function that yields a shared null for whatever is not there, and each reader then
 * turns an unsuitable kind into its own absent value. Integers are read wide and clamped to the
 * field type.
 */
#include "src/model/RecordValue.hpp"

#include <limits>

#include "src/support/BPDateFormatter.hpp"
#include "src/support/ReplyInteger.hpp"

namespace record {
namespace {

// A static value, so that a lookup can return a reference even when nothing was found.
const fnd::Json& nullValue() {
  static const fnd::Json null;
  return null;
}

// Reply integers are read as long long; a record field is a long.
long toLong(long long value) {
  // This matters where long has 32 bits: 3000000000 becomes 2147483647 instead of wrapping to a
  // negative number.
  if (value > std::numeric_limits<long>::max()) return std::numeric_limits<long>::max();
  if (value < std::numeric_limits<long>::min()) return std::numeric_limits<long>::min();
  return static_cast<long>(value);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool isDictionary(const fnd::Json& value) {
  return value.is_object() && !value.empty();
}

bool isArray(const fnd::Json& value) {
  return value.is_array() && !value.empty();
}

const fnd::Json& at(const fnd::Json& dictionary, std::string_view key) {
  // Accepting any kind of value lets lookups be nested: a missing outer dictionary simply gives
  // null for the inner key. A found value is a reference into the dictionary and lives no longer
  // than it does.
  if (!dictionary.is_object()) return nullValue();
  auto it = dictionary.find(key);
  return it == dictionary.end() ? nullValue() : *it;
}

std::optional<std::string> string(const fnd::Json& dictionary, std::string_view key) {
  const fnd::Json& value = at(dictionary, key);
  if (!value.is_string()) return std::nullopt;
  return value.get_ref<const std::string&>();
}

long integer(const fnd::Json& dictionary, std::string_view key) {
  return toLong(ReplyInteger::orZero(at(dictionary, key)));
}

bool flag(const fnd::Json& dictionary, std::string_view key) {
  const fnd::Json& value = at(dictionary, key);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return flagValue(value.get_ref<const std::string&>());
  return false;
}

long integerValue(std::string_view text) {
  return toLong(ReplyInteger::leadingInteger(text));
}

bool flagValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == 'Y' || text[i] == 'y' || text[i] == 'T' || text[i] == 't')) return true;
  // At most one sign is skipped, then the zeros. "-007" stops at 7 and is YES; "0.5" stops at the
  // point and is NO.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

bool nonEmpty(const std::optional<std::string>& text) {
  return text && !text->empty();
}

std::optional<fnd::TimePoint> serverTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return BPDateFormatter::dateFromString(*text, 0);
}

}  // namespace record
