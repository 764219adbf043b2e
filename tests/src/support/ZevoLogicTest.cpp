/*
 * Checks duration labels, zero padding, clock text, MD5, path editing and URL signing. The first
 * tests are pure calls driven by tables. The time stamp and the signer read the current time, so
 * they use a fixture with a stopped clock and a fixed device zone, which makes even the signatures
 * exact.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "src/support/ZEVO_Logic.hpp"
#include "tests/src/support/SupportTest.hpp"

namespace {

using zt::SupportTest;

TEST(ZevoLogicTest, DurationAsClockText) {
  // Fractions of a second are dropped, and hours appear from 3600 on and run past 24. Negative
  // values and NaN count as 0. The cap is 2^64 - 1 seconds: 5124095576030431 * 3600 + 15.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "00:00"},
      {59.5, "00:59"},
      {65, "01:05"},
      {3599, "59:59"},
      {3599.9, "59:59"},
      {3600, "01:00:00"},
      {3661, "01:01:01"},
      {86399, "23:59:59"},
      {86400, "24:00:00"},
      {90000, "25:00:00"},
      {360000, "100:00:00"},
      {-5, "00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "00:00"},
      {-std::numeric_limits<double>::infinity(), "00:00"},
      // A live stream's duration is indefinite: the count stops at its largest value.
      {std::numeric_limits<double>::infinity(), "5124095576030431:00:15"},
      {18446744073709551616.0, "5124095576030431:00:15"},
      {1e300, "5124095576030431:00:15"},
      {std::numeric_limits<double>::max(), "5124095576030431:00:15"},
      {18446744073709549568.0, "5124095576030430:26:08"},  // the largest double below 2^64
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(ZEVO_Logic::stringFormattedTimeFromSeconds(seconds), text) << seconds;
    EXPECT_EQ(ZEVO_Logic::stringFormattedTimeFromSecondsWenZi(seconds), text) << seconds;
  }
}

TEST(ZevoLogicTest, DurationLabelsOfListCellsAndDetail) {
  struct Case {
    unsigned long seconds;
    std::string sc, xq;
  };
  // These labels switch to hours only above 3600, so exactly one hour still reads as 60 minutes,
  // unlike in the test above. The second label pads nothing.
  const std::vector<Case> cases = {
      {0, "00:00", "0分0秒"},
      {5, "00:05", "0分5秒"},
      {65, "01:05", "1分5秒"},
      {600, "10:00", "10分0秒"},
      {3600, "60:00", "60分0秒"},
      {3601, "01:00:01", "1时0分1秒"},
      {3725, "01:02:05", "1时2分5秒"},
      {36000, "10:00:00", "10时0分0秒"},
      {360000, "100:00:00", "100时0分0秒"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZEVO_Logic::timeBaseLineLableSC(c.seconds), c.sc) << c.seconds;
    EXPECT_EQ(ZEVO_Logic::timeBaseLineLableXQ(c.seconds), c.xq) << c.seconds;
  }
}

TEST(ZevoLogicTest, PaddingCountsCharactersNotBytes) {
  std::string digit = "7", two = "12", empty, chinese = "分";
  // The argument is padded in place and returned by reference, so the caller's own string changes.
  EXPECT_EQ(&ZEVO_Logic::returnTimeStringWithTime(digit), &digit);
  EXPECT_EQ(digit, "07");
  EXPECT_EQ(ZEVO_Logic::returnTimeStringWithTime(two), "12");
  EXPECT_EQ(ZEVO_Logic::returnTimeStringWithTime(empty), "0");
  // One character of three UTF-8 bytes; a byte count would leave it unpadded. Only one zero is
  // ever added here, so the empty string becomes "0", not "00".
  EXPECT_EQ(ZEVO_Logic::returnTimeStringWithTime(chinese), "0分");
}

TEST(ZevoLogicTest, ClockPartOfADateTimeText) {
  // Hours and minutes are cut from the dashed form as they stand, while the 14-digit form needs a
  // colon put between its digits: 0805 becomes 08:05.
  const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
      {"2015-03-02 08:05:00", "08:05"},     {"20150302080500", "08:05"},
      {"2015-03-02 23:59:59.000", "23:59"}, {"08:05", "08:05"},  // neither form: unchanged
      {"2015-03-02", "2015-03-02"},         {"", ""},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [text, clock] : cases) {
    EXPECT_EQ(ZEVO_Logic::clipTheDateBySeconds(text), clock) << text.value_or("(nothing)");
  }
}

TEST(ZevoLogicTest, Md5OfBytes) {
  EXPECT_EQ(ZEVO_Logic::MD5EncodedString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ZEVO_Logic::MD5EncodedString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ZEVO_Logic::MD5EncodedString(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(ZevoLogicTest, LastPathComponentReplaced) {
  EXPECT_EQ(ZEVO_Logic::replaceTheLastPathFromString("a/b/c", "d"), "a/b/d");
  EXPECT_EQ(ZEVO_Logic::replaceTheLastPathFromString("abc", "d"), "d");
  // A closing slash leaves nothing after it, so the new name is added there and "b" is kept.
  EXPECT_EQ(ZEVO_Logic::replaceTheLastPathFromString("a/b/", "d"), "a/b/d");
  EXPECT_EQ(ZEVO_Logic::replaceTheLastPathFromString("/x", "y"), "/y");
}

class ZevoLogicClockTest : public SupportTest {};

TEST_F(ZevoLogicClockTest, TimeStampIsNowInTheDeviceZone) {
  EXPECT_EQ(ZEVO_Logic::getTimeStr(), "20150302203000");
  // The instant is unchanged; Shanghai is eight hours ahead of UTC, so 20:30 becomes 12:30.
  zt::setDeviceTimeZone("UTC");
  EXPECT_EQ(ZEVO_Logic::getTimeStr(), "20150302123000");
}

// The key goes into the signed text after the time but does not appear in the finished URL.
TEST_F(ZevoLogicClockTest, UrlSignerSortsTheQueryAndSignsWithTimeAndKey) {
  // md5("a=1&b=2&c=3&time=20150302203000&secret")
  EXPECT_EQ(ZEVO_Logic::urlParamsMd5("http://h/p?c=3&a=1&b=2", "secret"),
            "http://h/p?c=3&a=1&b=2&time=20150302203000&sign=b5ae74169acf718479a193521f38e920");
  // No query: an empty one is signed and the parameters start the query.
  EXPECT_EQ(ZEVO_Logic::urlParamsMd5("http://h/p", "secret"),
            "http://h/p?time=20150302203000&sign=c5be124b7f4f3f297ebf6881d83cb4bb");
}

}  // namespace
