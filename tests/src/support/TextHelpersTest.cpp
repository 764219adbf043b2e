/*
 * Checks the text and data helpers: validators, word and byte counts, URL escapes, code page
 * repair, image type detection and archives of JSON values. Most tests run a table of inputs and
 * expected results through one call. Helpers that can fail return an empty optional, and the tests
 * pin which inputs lead there. No app fixture is needed, since the calls depend on their arguments
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/support/NSDataAddition.hpp"
#include "src/support/NSStringAddition.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

TEST(TextHelpersTest, Validators) {
  using Check = std::function<bool(const std::string&)>;
  struct Case {
    const char* name;
    Check check;
    std::vector<std::string> pass, fail;
  };
  // Failing texts sit just outside each rule. A number has exactly eleven ASCII digits, so
  // full-width digits fail. A password has 6 to 10 letters, digits or underscores: "abc12" has 5
  // and "abcdefghijk" 11. An identity card has 15 or 18 digits, so 16 and 17 fail, and so does a
  // final X. The live URL checks are case-sensitive.
  const std::vector<Case> cases = {
      {"email",
       NSStringRegular::isValidateEmail,
       {"user@example.com", "first.last+tag@mail.example.cn", "a%b_c@x-y.io"},
       {"user@", "@example.com", "user@example", "user@example.c", "us er@example.com", "user@example.com x",
        ""}},
      {"number",
       NSStringRegular::isNumber,
       {"13800138000"},
       {"1380013800", "138001380000", "1380013800a", "", "１３８００１３８０００"}},
      {"password",
       NSStringRegular::isValidatePassword,
       {"abc123", "a_b_c_d_e_", "PASSWORD12"},
       {"abc12", "abcdefghijk", "abc-123", "-abcdef", "abc 123", ""}},
      {"chinese",
       NSStringRegular::isChineseWords,
       {"中", "中文", "汉字输入"},
       {"中,", "中,,,", "中文a", "a", "", "中 文", "〇"}},
      {"english", NSStringRegular::isEnglishWords, {"abc", "ABCdef"}, {"abc1", "", "ab c", "é"}},
      {"eleven digits",
       NSStringRegular::isElevenDigitNum,
       {"01234567890"},
       {"0123456789", "012345678901", "0123456789a", ""}},
      {"identity card",
       NSStringRegular::isIdentifyCardNumber,
       {"110101199003077", "110101199003077777"},
       {"1101011990030777", "11010119900307777", "11010119900307777X", "", "11010119900307a"}},
      {"live url",
       NSStringRegular::isLiveUrl,
       {"http://h/live/index.m3u8", "rtsp://h/stream", "http://h/a.m3u8?x=1"},
       {"http://h/live/index.M3U8", "http://h/file.mp4", "RTSP://h/stream", ""}},
  };
  // The cases share these two expectations, so the validator's name and the text go into the
  // message to tell which one failed.
  for (const auto& c : cases) {
    for (const auto& text : c.pass) EXPECT_TRUE(c.check(text)) << c.name << ": " << text;
    for (const auto& text : c.fail) EXPECT_FALSE(c.check(text)) << c.name << ": " << text;
  }
}

// Each UTF-16 unit above 127 counts as one word. Latin characters and blanks are added together,
// halved and rounded up, so "abc" gives ceil(3 / 2) = 2. Text of blanks alone is an exception and
// gives 0, not ceil(3 / 2).
TEST(TextHelpersTest, WordsOfMixedChineseAndLatin) {
  const std::vector<std::pair<std::string, unsigned long>> cases = {
      {"", 0},           {"   ", 0},  {"\t \t", 0}, {"abc", 2},
      {"a", 1},          {"中文", 2}, {"中 a", 2},  {"hello world", 6},  // 10 Latin and 1 blank: ceil(5.5)
      {"我爱Zevo", 4},                                                   // 2 + ceil(4 / 2)
      {"中文 ab", 4},                                                    // 2 + ceil(3 / 2)
      {"第1集 新闻", 5},                                                 // 4 + ceil(2 / 2)
      {"é", 1},                                                          // above 127 counts whole
      {"😀", 2},                                                          // two UTF-16 units
      {" 中 ", 2},                                                       // 1 + ceil(2 / 2)
  };
  for (const auto& [text, words] : cases) {
    EXPECT_EQ(NSStringAddition::wordsCount(text), words) << "\"" << text << "\"";
  }
}

// The result is the first whole character, not a word or a byte: the four UTF-8 bytes of the emoji
// stay together.
TEST(TextHelpersTest, FirstWord) {
  EXPECT_EQ(NSStringAddition::firstWord(""), std::nullopt);
  EXPECT_EQ(NSStringAddition::firstWord("abc"), "a");
  EXPECT_EQ(NSStringAddition::firstWord("中文"), "中");
  EXPECT_EQ(NSStringAddition::firstWord("😀x"), "😀");
}

TEST(TextHelpersTest, ByteLengthsByEncoding) {
  struct Case {
    std::string text;
    StringEncoding encoding;
    unsigned long bytes;
  };
  // UTF-16 lengths include no byte order mark: "abc" takes 6 bytes, not 8. A result of 0 is
  // ambiguous, as it stands for empty text, for text the encoding cannot hold and for input that
  // is not valid UTF-8.
  const std::vector<Case> cases = {
      {"abc", StringEncoding::ASCII, 3},      {"abc", StringEncoding::UTF8, 3},
      {"abc", StringEncoding::UTF16, 6},      {"中文", StringEncoding::UTF8, 6},
      {"中文", StringEncoding::UTF16, 4},     {"中文", StringEncoding::GB18030, 4},
      {"中文", StringEncoding::ASCII, 0},     {"中文", StringEncoding::ISOLatin1, 0},
      {"café", StringEncoding::ISOLatin1, 4}, {"café", StringEncoding::ASCII, 0},
      {"😀", StringEncoding::UTF16, 4},        {"", StringEncoding::UTF8, 0},
      {"\xff", StringEncoding::UTF8, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NSStringAddition::byteLengthWithEncoding(c.text, c.encoding), c.bytes)
        << c.text << " in " << static_cast<int>(c.encoding);
  }
}

TEST(TextHelpersTest, UrlEscapesRoundTrip) {
  EXPECT_EQ(NSStringAddition::URLEncodedString("a-b_c.d~e"), "a-b_c.d~e");
  // Reserved characters are escaped too, so the result fits inside a single query value but would
  // break a complete URL.
  EXPECT_EQ(NSStringAddition::URLEncodedString("!*'();:@&=+$,/?%#[]"),
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
  EXPECT_EQ(NSStringAddition::URLEncodedString("a b\"<>中"), "a%20b%22%3C%3E%E4%B8%AD");
  // A percent sign in the text has to be escaped itself, "100%" becoming "100%25", or decoding
  // would take it for the start of an escape.
  for (const std::string text : {"", "a b&c=d", "中文 / 100%", "😀?#"}) {
    EXPECT_EQ(NSStringAddition::URLDecodedString(NSStringAddition::URLEncodedString(text)), text);
  }
  // A plus sign stays a plus and is not read as a blank, and lower-case hex digits are accepted.
  EXPECT_EQ(NSStringAddition::URLDecodedString("a+b%e4%b8%ad"), "a+b中");
  // Malformed escapes and escaped bytes that are not UTF-8 give nothing.
  for (const std::string bad : {"%", "%4", "a%zz", "%FF", "%E4%B8"}) {
    // The byte FF never occurs in UTF-8, and E4 B8 is a three-byte character missing its last
    // byte.
    EXPECT_EQ(NSStringAddition::URLDecodedString(bad), std::nullopt) << bad;
  }
}

// The repair writes the characters back as Latin-1 bytes and reads those bytes as UTF-8. It gives
// nothing when either step fails.
TEST(TextHelpersTest, CodePageRepair) {
  // "中" read as Latin-1 became the three characters U+00E4 U+00B8 U+00AD.
  EXPECT_EQ(NSStringAddition::encodeStringWithUTF8("\u00e4\u00b8\u00ad"), "中");
  EXPECT_EQ(NSStringAddition::encodeStringWithUTF8("plain"), "plain");
  EXPECT_EQ(NSStringAddition::encodeStringWithUTF8("中"), std::nullopt);         // not Latin-1
  EXPECT_EQ(NSStringAddition::encodeStringWithUTF8("caf\u00e9"), std::nullopt);  // 0xE9 alone is not UTF-8
}

TEST(TextHelpersTest, ContentTypeByFirstByte) {
  // Lengths are passed where a zero byte occurs, since a plain literal would end there. "MM" alone
  // is enough for TIFF, so the rest of the signature is not required.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {std::string("\xff\xd8\xff", 3), "image/jpeg"},
      {std::string("\x89PNG", 4), "image/png"},
      {"GIF89a", "image/gif"},
      {"II*", "image/tiff"},
      {"MM", "image/tiff"},
      {std::string("\0\0", 2), std::nullopt},
      {"", std::nullopt},
      {"<svg", std::nullopt},
  };
  for (const auto& [bytes, type] : cases) {
    EXPECT_EQ(NSDataAddition::contentTypeForImageData(bytes), type);
  }
}

TEST(TextHelpersTest, ArchiveKeepsTheValue) {
  const fnd::Json value = {{"name", "中文"},
                           {"count", 3},
                           {"ratio", 0.5},
                           {"none", nullptr},
                           {"list", {1, "two", false}},
                           {"bytes", std::string("a\0b", 3)}};
  // The round trip covers nested lists, null and a string with a zero byte inside; the next line
  // adds a bare string as the top value.
  const std::string archive = NSDataAddition::dataWithObject(value);
  EXPECT_EQ(NSDataAddition::convertDataToObject(archive), value);
  EXPECT_EQ(NSDataAddition::convertDataToObject(NSDataAddition::dataWithObject("text")), fnd::Json("text"));
  EXPECT_EQ(NSDataAddition::convertDataToObject(""), std::nullopt);
  // Half an archive gives nothing rather than the part that could still be read.
  EXPECT_EQ(NSDataAddition::convertDataToObject(archive.substr(0, archive.size() / 2)), std::nullopt);
}

}  // namespace
