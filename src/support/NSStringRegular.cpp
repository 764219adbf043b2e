/*
 * Checks of form texts, each built on a pattern that has to cover the text from end to end. The
 * public checks hand their pattern to one helper, which turns both strings from UTF-8 into ICU's
 * form and compares them. The live address check is the exception, being a plain substring search.
 */
#include "src/support/NSStringRegular.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

bool fullyMatches(const std::string& text, const char* expression) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  const bool matched = icu::RegexPattern::matches(icu::UnicodeString::fromUTF8(expression),
                                                  icu::UnicodeString::fromUTF8(text), parseError, status);
  // A pattern that fails to compile or run reads as no match, so callers get false and no error.
  return U_SUCCESS(status) && matched;
}

}  // namespace

bool NSStringRegular::isValidateEmail(const std::string& text) {
  return fullyMatches(text, R"(\b([a-zA-Z0-9%_.+\-]+)@([a-zA-Z0-9.\-]+?\.[a-zA-Z]{2,6})\b)");
}

bool NSStringRegular::isNumber(const std::string& text) {
  return fullyMatches(text, "^[0-9]{11}");
}

bool NSStringRegular::isValidatePassword(const std::string& text) {
  return fullyMatches(text, R"(^[\w\d_]{6,10}$)");
}

bool NSStringRegular::isChineseWords(const std::string& text) {
  return fullyMatches(text, "^[一-龥]+$");
}

bool NSStringRegular::isEnglishWords(const std::string& text) {
  return fullyMatches(text, "^[A-Za-z]+$");
}

bool NSStringRegular::isElevenDigitNum(const std::string& text) {
  // The pattern lets an empty text through; the length test refuses it. Digits take one byte each,
  // so size() counts them.
  return fullyMatches(text, "^[0-9]*$") && text.size() == 11;
}

bool NSStringRegular::isIdentifyCardNumber(const std::string& text) {
  return fullyMatches(text, R"(^\d{15}|\d{18}$)");
}

bool NSStringRegular::isLiveUrl(const std::string& text) {
  return text.find(".m3u8") != std::string::npos || text.find("rtsp") != std::string::npos;
}
