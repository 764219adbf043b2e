#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// A range of characters (Unicode code points) in a text.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

// Editing counts characters, not bytes. Invalid bytes count as one character each.
namespace utf8 {
std::size_t length(std::string_view text);
// The byte offset of character `index` (the end of the text when past it).
std::size_t offset(std::string_view text, std::size_t index);
std::string prefix(std::string_view text, std::size_t characters);
// `text` with `range` replaced by `replacement`; the range is cut to the text.
std::string replace(std::string_view text, TextRange range, std::string_view replacement);
}  // namespace utf8

}  // namespace ui
