#pragma once

#include <string>

// Input checks of the forms. Each answers whether the whole text matches; texts are UTF-8 and
// matched by code point.
class NSStringRegular {
 public:
  static bool isValidateEmail(const std::string& text);
  static bool isNumber(const std::string& text);            // exactly eleven digits
  static bool isValidatePassword(const std::string& text);  // 6 to 10 word characters
  static bool isChineseWords(const std::string& text);      // only characters U+4E00 to U+9FA5
  static bool isEnglishWords(const std::string& text);
  static bool isElevenDigitNum(const std::string& text);
  static bool isIdentifyCardNumber(const std::string& text);  // 15 or 18 digits
  // A live stream address: contains ".m3u8" or "rtsp", case as written.
  static bool isLiveUrl(const std::string& text);
};
