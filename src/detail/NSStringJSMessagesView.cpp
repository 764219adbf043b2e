/*
 * Trims blanks from both ends of UTF-8 text by comparing whole byte sequences, and counts lines by
 * their line feeds.
 */
#include "src/detail/NSStringJSMessagesView.hpp"

#include <algorithm>
#include <array>

namespace {

// White space and line breaks, as UTF-8 sequences.
constexpr std::array<std::string_view, 12> kBlanks = {
    " ", "\t", "\n", "\r", "\v", "\f", "\xC2\x85", "\xC2\xA0", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE3\x80\x80",
    "\xE2\x80\x8B"};

// Gives the byte length of the blank starting at i, or 0. A sequence cut off by the end of the
// text does not match.
std::size_t blankAt(std::string_view text, std::size_t i) {
  for (auto blank : kBlanks)
    if (text.substr(i, blank.size()) == blank) return blank.size();
  return 0;
}

// The size test comes first because the unsigned subtraction would wrap for a short text.
std::size_t blankEndingAt(std::string_view text, std::size_t end) {
  for (auto blank : kBlanks)
    if (end >= blank.size() && text.substr(end - blank.size(), blank.size()) == blank) return blank.size();
  return 0;
}

}  // namespace

// An ideographic space, "hi", a space and a line feed are 7 bytes: begin moves to 3, end to 5, and
// "hi" is left. Text of blanks alone gives an empty string.
std::string NSStringJSMessagesView::js_stringByTrimingWhitespace(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end)
    if (auto n = blankAt(text, begin))
      begin += n;
    else
      break;
  while (end > begin)
    if (auto n = blankEndingAt(text.substr(0, end), end))
      end -= n;
    else
      break;
  return std::string(text.substr(begin, end - begin));
}

// Empty text counts as 1 line, and "a\n" as 2.
unsigned NSStringJSMessagesView::js_numberOfLines(std::string_view text) {
  return static_cast<unsigned>(std::count(text.begin(), text.end(), '\n')) + 1;
}
