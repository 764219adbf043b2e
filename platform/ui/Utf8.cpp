/*
 * Translates between character positions and byte offsets by walking the text from its start, so
 * each call takes time proportional to the bytes it passes. Counting and slicing share step(), and
 * so agree on character boundaries.
 */
#include "platform/ui/Utf8.hpp"

namespace ui::utf8 {
namespace {

// The length of the character that starts at `i`: its lead byte's count when the
// continuation bytes are there, otherwise one.
std::size_t step(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text counts as single bytes, so the walk never passes the
  // end.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += step(text, i)) ++count;
  return count;
}

std::size_t offset(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < index && i < text.size(); ++n) i += step(text, i);
  return i;
}

std::string prefix(std::string_view text, std::size_t characters) {
  return std::string(text.substr(0, offset(text, characters)));
}

std::string replace(std::string_view text, TextRange range, std::string_view replacement) {
  std::size_t from = offset(text, range.location);
  // offset() stops at the end: replacing {2, 5} in "abc" replaces just "c".
  std::size_t to = offset(text, range.location + range.length);
  std::string out(text.substr(0, from));
  out += replacement;
  out += text.substr(to);
  return out;
}

}  // namespace ui::utf8
