// Reply integers: whatever kind and size a reply gives, the reading is defined and clamped.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "src/support/ReplyInteger.hpp"

namespace {

TEST(ReplyIntegerTest, EveryKindAndSizeReadsWithinTheRange) {
  // An empty value means that the reply holds no readable integer at all, which is kept apart from
  // a reading of 0.
  struct Case {
    const char* json;
    std::optional<long long> value;
  };
  // Fractions are cut towards zero and values out of range stop at the nearest limit. Text is read
  // up to the first character that does not belong to an integer, so the string "1e300" gives 1
  // while the bare number 1e300 is clamped.
  const std::vector<Case> cases = {
      {"917", 917},
      {"-3", -3},
      {"18446744073709551615", LLONG_MAX},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      {"3.99", 3},
      {"-3.99", -3},
      {"1e300", LLONG_MAX},
      {"-1e300", LLONG_MIN},
      {"9.3e18", LLONG_MAX},
      {"1e-300", 0},
      {"true", 1},
      {"false", 0},
      {"\"30902\"", 30902},
      {"\" \\t-12 days\"", -12},
      {"\"+7\"", 7},
      {"\"99999999999999999999999\"", LLONG_MAX},
      {"\"-99999999999999999999999\"", LLONG_MIN},
      {"\"9223372036854775808\"", LLONG_MAX},
      {"\"-9223372036854775808\"", LLONG_MIN},
      {"\"abc\"", 0},
      {"\"\"", 0},
      {"\"1e300\"", 1},
      {"null", std::nullopt},
      {"{\"v\":1}", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const Case& c : cases) {
    const fnd::Json value = fnd::Json::parse(c.json);
    EXPECT_EQ(ReplyInteger::of(value), c.value) << c.json;
    // orZero must agree with of() except that a missing value becomes 0.
    EXPECT_EQ(ReplyInteger::orZero(value), c.value.value_or(0)) << c.json;
  }
  // NaN has no nearest limit and gives 0, while the infinities go to the ends.
  EXPECT_EQ(ReplyInteger::clampToInteger(std::nan("")), 0);
  EXPECT_EQ(ReplyInteger::clampToInteger(HUGE_VAL), LLONG_MAX);
  EXPECT_EQ(ReplyInteger::clampToInteger(-HUGE_VAL), LLONG_MIN);
}

}  // namespace
