#pragma once

#include <string>
#include <string_view>

// Text helpers of the comment thread.
class NSStringJSMessagesView {
 public:
  // The text without leading and trailing white space and line breaks (the ideographic and
  // no-break spaces count as white space).
  static std::string js_stringByTrimingWhitespace(std::string_view text);
  // The pieces the text splits into at "\n": its line breaks + 1.
  static unsigned js_numberOfLines(std::string_view text);
};
