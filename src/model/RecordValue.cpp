#include "src/model/RecordValue.hpp"

#include <cctype>
#include <cmath>
#include <limits>

namespace record {
namespace {

const fnd::Json& nullValue() {
  static const fnd::Json null;
  return null;
}

long clampToInteger(double number) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<long>::max());  // 2^63 or 2^31
  if (std::isnan(number)) return 0;
  if (number >= kMax) return std::numeric_limits<long>::max();
  if (number <= -kMax) return std::numeric_limits<long>::min();
  return static_cast<long>(number);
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
  const fnd::Json& value = at(dictionary, key);
  switch (value.type()) {
    case fnd::Json::value_t::number_integer:
      return value.get<long>();
    case fnd::Json::value_t::number_unsigned: {
      auto u = value.get<unsigned long>();
      constexpr auto kMax = static_cast<unsigned long>(std::numeric_limits<long>::max());
      return u > kMax ? std::numeric_limits<long>::max() : static_cast<long>(u);
    }
    case fnd::Json::value_t::number_float:
      return clampToInteger(value.get<double>());
    case fnd::Json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case fnd::Json::value_t::string:
      return integerValue(value.get_ref<const std::string&>());
    default:
      return 0;
  }
}

bool flag(const fnd::Json& dictionary, std::string_view key) {
  const fnd::Json& value = at(dictionary, key);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return flagValue(value.get_ref<const std::string&>());
  return false;
}

long integerValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr long kMax = std::numeric_limits<long>::max();
  unsigned long magnitude = 0;
  bool overflow = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (magnitude > (static_cast<unsigned long>(kMax) + 1 - digit) / 10) {
      overflow = true;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (overflow) return negative ? std::numeric_limits<long>::min() : kMax;
  if (negative)
    return magnitude > static_cast<unsigned long>(kMax) ? std::numeric_limits<long>::min()
                                                        : -static_cast<long>(magnitude);
  return magnitude > static_cast<unsigned long>(kMax) ? kMax : static_cast<long>(magnitude);
}

bool flagValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == 'Y' || text[i] == 'y' || text[i] == 'T' || text[i] == 't')) return true;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

}  // namespace record
