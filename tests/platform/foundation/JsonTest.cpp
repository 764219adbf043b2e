/*
 * Pins down how JSON text is parsed, read by type and written out again. Parsing gives a result
 * that is either a value or an error with a message, and the typed reads then take an object and a
 * key and answer absent when the value does not fit. The cases need no fixture, as they touch
 * neither files nor shared state.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Json.hpp"

namespace {

using namespace fnd;

TEST(JsonTest, NullIsAValueOfItsOwnNotAMissingKey) {
  auto parsed = json::parse(R"({"title":null,"count":3,"name":"a"})");
  ASSERT_TRUE(parsed.ok());
  const Json& o = *parsed;
  EXPECT_TRUE(json::has(o, "title"));
  EXPECT_TRUE(o["title"].is_null());
  EXPECT_FALSE(json::has(o, "missing"));
  // Typed reads see neither a null nor a missing key as a value of their type.
  EXPECT_EQ(json::string(o, "title"), std::nullopt);
  EXPECT_EQ(json::string(o, "missing"), std::nullopt);
  EXPECT_EQ(json::string(o, "name"), "a");
  // The null survives a round trip.
  auto again = json::parse(json::dump(o));
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(json::has(*again, "title"));
  EXPECT_TRUE((*again)["title"].is_null());
}

TEST(JsonTest, StrictTakesObjectsAndArraysLenientAlsoBareValues) {
  struct Case {
    const char* text;
    bool strict, lenient;
  };
  // Both parsers want the whole text to be one value, so trailing characters fail in each; they
  // differ just on a bare top-level value.
  for (const Case& c :
       {Case{"{}", true, true}, Case{"[1,2]", true, true}, Case{"12", false, true},
        Case{"\"text\"", false, true}, Case{"null", false, true}, Case{"", false, false},
        Case{"{", false, false}, Case{"{\"a\":1}x", false, false}, Case{"<html>", false, false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(json::parse(c.text).ok(), c.strict);
    EXPECT_EQ(json::parseLenient(c.text).ok(), c.lenient);
  }
  // A parsed null is a success that holds a null, not a failure.
  EXPECT_TRUE(json::parseLenient("null")->is_null());
  EXPECT_FALSE(json::parse("{").error().message.empty());
}

TEST(JsonTest, TypedReadsConvertOnlyWhatTheyCan) {
  auto o = *json::parse(
      R"({"i":42,"f":3.9,"neg":-7,"t":true,"s":"12","big":1e300,"huge":18446744073709551615,"o":{},"a":[]})");
  EXPECT_EQ(json::integer(o, "i"), 42);
  // The fraction is cut off, not rounded: 3.9 reads as 3.
  EXPECT_EQ(json::integer(o, "f"), 3);
  EXPECT_EQ(json::integer(o, "neg"), -7);
  EXPECT_EQ(json::integer(o, "t"), 1);
  // Text is not converted, even when it spells a number.
  EXPECT_EQ(json::integer(o, "s"), std::nullopt);
  EXPECT_EQ(json::integer(o, "big"), std::nullopt);  // out of range, not garbage
  // This is 2^64 - 1, beyond the range of a signed 64-bit integer.
  EXPECT_EQ(json::integer(o, "huge"), std::nullopt);
  EXPECT_EQ(json::number(o, "f"), 3.9);
  EXPECT_EQ(json::number(o, "s"), std::nullopt);
  EXPECT_EQ(json::boolean(o, "i"), true);
  EXPECT_EQ(json::boolean(o, "s"), std::nullopt);
  EXPECT_EQ(json::string(o, "i"), std::nullopt);
  EXPECT_NE(json::object(o, "o"), nullptr);
  EXPECT_EQ(json::object(o, "a"), nullptr);
  EXPECT_NE(json::array(o, "a"), nullptr);
  // Reads on something that is not an object answer absent.
  EXPECT_EQ(json::string(Json::array(), "x"), std::nullopt);
  EXPECT_FALSE(json::has(Json(), "x"));
}

TEST(JsonTest, KeysKeepTheirOrderAndBadTextIsReplacedOnOutput) {
  auto o = *json::parse(R"({"z":1,"a":2,"m":3})");
  // Sorted keys would come out as a, m, z.
  EXPECT_EQ(json::dump(o), R"({"z":1,"a":2,"m":3})");
  // The byte 0xFF never occurs in valid UTF-8. The check is that writing it does not throw, not
  // what takes its place.
  Json bad = {{"k", std::string("a\xff")}};
  EXPECT_NO_THROW(json::dump(bad));
}

}  // namespace
