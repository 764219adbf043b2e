#pragma once

#include <optional>
#include <string>

// Encodings a text can be measured in.
enum class StringEncoding { ASCII, ISOLatin1, UTF8, UTF16, GB18030 };

// Text utilities on UTF-8 texts; lengths and characters are counted in UTF-16 units.
class NSStringAddition {
 public:
  // The first character; nothing for an empty text. A character outside the basic plane comes
  // whole, as UTF-8 has no half of it.
  static std::optional<std::string> firstWord(const std::string& text);

  // Words of mixed Chinese and Latin text: each unit above 127 is a word, and every two blank
  // or Latin units make one (rounded up). A text of blanks only counts 0.
  static unsigned long wordsCount(const std::string& text);

  // Bytes of the text in the encoding, without a terminator; 0 when it cannot be written so.
  static unsigned long byteLengthWithEncoding(const std::string& text, StringEncoding encoding);

  // Percent escapes (UTF-8, upper-case hex) for everything but letters, digits and "-._~".
  static std::string URLEncodedString(const std::string& text);
  // Nothing when an escape is malformed or the escaped bytes are not UTF-8.
  static std::optional<std::string> URLDecodedString(const std::string& text);

  // Repairs a text that was decoded with the wrong code page: its characters taken as ISO
  // Latin-1 bytes and read again as UTF-8. Nothing when that cannot be done.
  static std::optional<std::string> encodeStringWithUTF8(const std::string& text);
};
