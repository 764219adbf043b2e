#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"

// How the content records read a server dictionary. A missing key, a JSON null and a value of
// a kind the field cannot take all read as absent: no string, 0 or NO.
namespace record {

// A dictionary with at least one entry; the only kind a record reads keys from.
bool isDictionary(const fnd::Json& value);
// An array with at least one element.
bool isArray(const fnd::Json& value);

// The value under the key, or null when the key is missing.
const fnd::Json& at(const fnd::Json& dictionary, std::string_view key);

// Text under the key; any other kind of value is absent.
std::optional<std::string> string(const fnd::Json& dictionary, std::string_view key);
// The integer value of a number, a flag or a numeric text ("12", " -3", "7 days"); 0 otherwise.
long integer(const fnd::Json& dictionary, std::string_view key);
// The flag value of a number (non-zero) or a text ("true", "yes", "1"); NO otherwise.
bool flag(const fnd::Json& dictionary, std::string_view key);

// The leading decimal integer of a text, clamped to the range of long; 0 without one.
long integerValue(std::string_view text);
// YES for a text that starts (after blanks) with Y, y, T, t or a non-zero digit (signs and
// leading zeros skipped).
bool flagValue(std::string_view text);

// A text that is there and not empty.
bool nonEmpty(const std::optional<std::string>& text);
// A server time stamp ("yyyy-MM-dd HH:mm:ss" in the device's zone); absent when missing or invalid.
std::optional<fnd::TimePoint> serverTime(const std::optional<std::string>& text);

}  // namespace record
