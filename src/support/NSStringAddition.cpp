/*
 * Measures, splits and converts UTF-8 texts, mostly by turning them into ICU's UTF-16 strings and
 * walking their units. isUtf8 guards the places where malformed bytes must be reported, because
 * UnicodeString::fromUTF8 replaces them silently with U+FFFD.
 */
#include "src/support/NSStringAddition.hpp"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cctype>
#include <cmath>
#include <memory>

#include "platform/foundation/UrlParts.hpp"

namespace {

bool isUtf8(const std::string& bytes) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // A dry run without a buffer: valid text ends in the overflow status because nothing fits, or in
  // success when it is empty, while malformed bytes give another error.
  u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

const char* converterName(StringEncoding encoding) {
  switch (encoding) {
    case StringEncoding::ASCII:
      return "US-ASCII";
    case StringEncoding::ISOLatin1:
      return "ISO-8859-1";
    case StringEncoding::UTF8:
      return "UTF-8";
    case StringEncoding::UTF16:
      // The form with a fixed byte order writes no byte order mark, so a length is exactly two
      // bytes per UTF-16 unit.
      return "UTF-16BE";
    case StringEncoding::GB18030:
      return "GB18030";
  }
  return "UTF-8";
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> NSStringAddition::firstWord(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  if (units.isEmpty()) return std::nullopt;
  std::string first;
  // char32At joins a surrogate pair into one code point, where charAt would return half of it.
  return icu::UnicodeString(units.char32At(0)).toUTF8String(first);
}

unsigned long NSStringAddition::wordsCount(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  unsigned long blanks = 0, latin = 0, other = 0;
  for (int32_t i = 0; i < units.length(); ++i) {
    const char16_t unit = units.charAt(i);
    // The range test must come first, as std::isblank is defined only for unsigned char values and
    // EOF.
    if (unit < 128 && std::isblank(unit)) {
      ++blanks;
    } else if (unit <= 127) {
      ++latin;
    } else {
      ++other;
    }
  }
  if (latin == 0 && other == 0) return 0;
  // "你好 ab" has 2 other units, 1 blank and 2 Latin ones: 2 + ceil(1.5) = 4.
  return other + static_cast<unsigned long>(std::ceil(0.5f * static_cast<float>(blanks + latin)));
}

unsigned long NSStringAddition::byteLengthWithEncoding(const std::string& text, StringEncoding encoding) {
  if (encoding == StringEncoding::UTF8) return isUtf8(text) ? text.size() : 0;
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(converterName(encoding), &status),
                                                               ucnv_close);
  if (U_FAILURE(status)) return 0;
  // By default ICU writes a substitute for a character the encoding lacks, and that would be
  // counted. Stopping turns it into an error, so "中" in ASCII measures 0.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return 0;
  const int32_t length = units.extract(nullptr, 0, converter.get(), status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return 0;
  return length < 0 ? 0 : static_cast<unsigned long>(length);
}

std::string NSStringAddition::URLEncodedString(const std::string& text) {
  return fnd::percentEncoded(text);
}

std::optional<std::string> NSStringAddition::URLDecodedString(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be present: "%41" decodes to "A", while "%4" is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Checked only once all bytes are joined, because one character may span several escapes, as in
  // "%E4%BD%A0".
  if (!isUtf8(out)) return std::nullopt;
  return out;
}

std::optional<std::string> NSStringAddition::encodeStringWithUTF8(const std::string& text) {
  if (!isUtf8(text)) return std::nullopt;
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  std::string bytes;
  for (int32_t i = 0; i < units.length(); ++i) {
    const char16_t unit = units.charAt(i);
    // Latin-1 units equal their byte values, so a larger unit has no byte. "Ã©" gives the bytes C3
    // A9, which read as "é"; a correct "é" gives a lone E9, which is not UTF-8 and yields nothing.
    if (unit > 0xFF) return std::nullopt;
    bytes += static_cast<char>(unit);
  }
  if (!isUtf8(bytes)) return std::nullopt;
  return bytes;
}
