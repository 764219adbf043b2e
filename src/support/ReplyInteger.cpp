/*
 * Turns a JSON value of uncertain type into a long long by choosing a reading for its stored type.
 * Unsigned, floating and textual values each have their own clamp, because each leaves the range
 * in a different way. A type with no integer reading gives nullopt, which orZero turns into 0.
 */
#include "src/support/ReplyInteger.hpp"

#include <climits>
#include <cmath>

std::optional<long long> ReplyInteger::of(const fnd::Json& value) {
  switch (value.type()) {
    case fnd::Json::value_t::number_integer:
      return value.get<long long>();
    case fnd::Json::value_t::number_unsigned: {
      auto u = value.get<unsigned long long>();
      return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    case fnd::Json::value_t::number_float:
      return clampToInteger(value.get<double>());
    case fnd::Json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case fnd::Json::value_t::string:
      return leadingInteger(value.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

long long ReplyInteger::orZero(const fnd::Json& value) {
  return of(value).value_or(0);
}

long long ReplyInteger::leadingInteger(std::string_view text) {
  std::size_t i = 0;
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The negative side reaches one further, to 2^63, the magnitude of LLONG_MIN.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : static_cast<unsigned long long>(LLONG_MAX);
  unsigned long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    // Tests before multiplying, so nothing wraps. With magnitude 922337203685477580 and the
    // positive limit, a next digit 7 fits exactly, while 8 lowers the bound to 922337203685477579
    // and the limit is taken.
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<long long>(magnitude);
  // 2^63 does not fit a long long before negation, so it is answered directly.
  return magnitude > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MIN
                                                                : -static_cast<long long>(magnitude);
}

long long ReplyInteger::clampToInteger(double value) {
  if (std::isnan(value)) return 0;
  // This is 2^63, since LLONG_MAX itself has no exact double.
  if (value >= 9223372036854775808.0) return LLONG_MAX;
  if (value <= -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(value);
}
