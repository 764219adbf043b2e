/*
 * Turns a Range header into the inclusive first and last byte to send. Text that does not parse
 * falls back to the whole body, while a well-formed range that covers no byte is Unsatisfiable.
 */
#include "tools/standin/ByteRange.hpp"

#include <charconv>
#include <optional>

namespace standin {
namespace {

std::optional<std::size_t> number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters or a value too large for size_t make it no number at all.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ByteRange ByteRange::resolve(std::string_view header, std::size_t size) {
  constexpr std::string_view kUnit = "bytes=";
  ByteRange whole;
  if (header.substr(0, kUnit.size()) != kUnit) return whole;
  std::string_view spec = header.substr(kUnit.size());
  if (spec.find(',') != spec.npos) return whole;
  std::size_t dash = spec.find('-');
  if (dash == spec.npos) return whole;
  std::string_view from = spec.substr(0, dash);
  std::string_view to = spec.substr(dash + 1);

  ByteRange unsatisfiable{Kind::Unsatisfiable};
  if (from.empty()) {  // the last n bytes
    auto n = number(to);
    if (!n) return whole;
    if (*n == 0 || size == 0) return unsatisfiable;
    // Of 10 bytes, "-3" gives 7 to 9 and "-20" gives 0 to 9.
    return {Kind::Part, *n < size ? size - *n : 0, size - 1};
  }
  auto first = number(from);
  if (!first) return whole;
  // Avoids wrapping below zero for an empty body, which the check on `first` then reports as
  // unsatisfiable.
  std::size_t last = size == 0 ? 0 : size - 1;
  if (!to.empty()) {
    auto end = number(to);
    if (!end || *end < *first) return whole;
    if (*end < last) last = *end;
  }
  if (*first >= size) return unsatisfiable;
  return {Kind::Part, *first, last};
}

}  // namespace standin
