#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Json.hpp"

// Integers read from the service's replies. A reply may carry a number as an integer, as a
// double of any size, as a flag or as text; every reading is clamped to the range of long long,
// so no value, however large or odd, makes an undefined conversion.
class ReplyInteger {
 public:
  // A number (a fraction cut towards zero, NaN as 0), a flag (1 or 0) or a text's leading
  // integer; nothing for null, an object or an array.
  static std::optional<long long> of(const fnd::Json& value);
  // The same, with nothing read as 0.
  static long long orZero(const fnd::Json& value);
  // The leading decimal integer of a text as the platform reads one: blanks, a sign, digits;
  // 0 when there is none.
  static long long leadingInteger(std::string_view text);
  // A double cut towards zero; NaN is 0, and values beyond the range take its ends.
  static long long clampToInteger(double value);
};
