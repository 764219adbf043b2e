/*
 * Pins the exact results of the ZEVO_Utils helpers behind service requests: signed URLs, the
 * log-in key, time stamps, MD5, percent-encoding, URL tidying and JSON parsing. The fixture holds
 * the clock at one instant, so texts that carry a time can be compared to the byte. The
 * table-driven tests put the failing row in their message and go on to the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "tests/support/AppTest.hpp"

namespace {

// 1700000000 is 2023-11-14 22:13:20 UTC, which is 2023-11-15 06:13:20 in Shanghai.
constexpr const char* kT = "20231115061320";

class SigningTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    // The time stamp is part of the signed text, so with a running clock the digests would differ
    // from run to run.
    useManualClock(1700000000.0);
  }
  void TearDown() override {
    // Undone here and not at the end of the test that sets the zone, so it also happens when an
    // assertion stops that test early.
    fnd::DateFormat::setDeviceZone("");
    zt::AppTest::TearDown();
  }
};

struct SignCase {
  const char* name;
  std::string url;
  ServiceParams params;
  std::string expected;  // digests computed apart from the client, over the texts in the comments
};

TEST_F(SigningTest, SignedUrlsAreFixedToTheByte) {
  const std::string T = kT;
  // The signed order differs from the sent one. In the first row the sent URL has the sorted
  // parameters and then the URL's own query (appid, f, ac), while the digest is taken over all
  // items sorted together (ac, appid, f), then the time and the secret. Items sort as whole
  // "key=value" texts, which is why "a1=x" is signed before "a=y" but sent after it.
  const std::vector<SignCase> cases = {
      // ac=index&appid=A&f=getIndex&time=T&s3cr3t
      {"layout",
       "http://h/Internet?ac=index&",
       {{"f", "getIndex"}, {"appid", "A"}},
       "http://h/Internet?appid=A&f=getIndex&ac=index&time=" + T + "&sign=00c8e0aa63137bb3aff9e8cb936565ce"},
      // f=x&time=T&s3cr3t
      {"no question mark",
       "http://h/Internet",
       {{"f", "x"}},
       "http://h/Internet?f=x&time=" + T + "&sign=6a61792875ffbaf07c65f973defd2046"},
      // /Internet?ac=user&time=T&s3cr3t
      {"relative URL",
       "/Internet?ac=user",
       {},
       "/Internet?ac=user&time=" + T + "&sign=5c06af9d242711a9adc921f98b8ae177"},
      // ac=login&f=userlogin&time=T&s3cr3t
      {"trailing &",
       "http://h/Internet?ac=login&f=userlogin&",
       {},
       "http://h/Internet?ac=login&f=userlogin&time=" + T + "&sign=de970cc7dae85dd572f32809d20bde12"},
      // &time=T&s3cr3t
      {"empty query", "http://h/x?", {}, "http://h/x?time=" + T + "&sign=ddfb662f57334eef3e43252d1caef824"},
      // kw=a&b&name=中文&time=T&s3cr3t: signed raw, sent encoded
      {"& and Chinese in values",
       "http://h/s?",
       {{"kw", "a&b"}, {"name", "中文"}},
       "http://h/s?kw=a%26b&name=%E4%B8%AD%E6%96%87&time=" + T + "&sign=4273a193146d60910d3f83431e7163d7"},
      // a1=x&a=y&ac=1&accessType=2&time=T&s3cr3t: "=" sorts after digits, before letters
      {"= in sorting",
       "http://h/s?",
       {{"a", "y"}, {"a1", "x"}, {"ac", "1"}, {"accessType", "2"}},
       "http://h/s?a=y&a1=x&ac=1&accessType=2&time=" + T + "&sign=5e57a06aedea7d44c04dffba135a88f0"},
      // &x=1&y=2&time=T&s3cr3t: an empty item inside the query stays
      {"empty middle item",
       "http://h/p?x=1&&y=2",
       {},
       "http://h/p?x=1&&y=2&time=" + T + "&sign=afef51e70fbe00e0b7b2c325c43cf253"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZEVO_Utils::urlParamsMd5(c.url, c.params, "s3cr3t"), c.expected) << c.name;
}

TEST_F(SigningTest, LoginKeyJoinsSecretIdAndTimeWithTheConfiguredSeparator) {
  // The digest below holds only for this separator, so a changed configuration stops the test here
  // with a clear cause.
  ASSERT_EQ(ServiceSettings::current().loginKeySeparator, "|");  // from the bundle's config.plist
  // md5("secret|zevo-phone|20231115061320")
  EXPECT_EQ(ZEVO_Utils::loginKeyss("zevo-phone", "secret"), "440edcde12375f51cf1a04a0ee73dd35");
}

TEST_F(SigningTest, TimeStampIsShanghaiTimeWhateverTheDeviceZone) {
  // New York is 13 hours behind Shanghai on this date, so a stamp wrongly made in the device zone
  // would read 20231114171320.
  fnd::DateFormat::setDeviceZone("America/New_York");
  EXPECT_EQ(ZEVO_Utils::getTimeStr(), kT);
  fnd::Clock::useManual(1699977600.0);  // 16:00 UTC: midnight of the next day in Shanghai
  EXPECT_EQ(ZEVO_Utils::getTimeStr(), "20231115000000");
  // The fraction is cut, not rounded, and the instant is not moved by the eight hours of the zone.
  fnd::Clock::useManual(1700000000.75);
  EXPECT_EQ(fnd::toSeconds(ZEVO_Utils::BeijingTime()), 1700000000.0);
}

TEST_F(SigningTest, Md5MatchesTheReferenceDigests) {
  EXPECT_EQ(ZEVO_Utils::MD5EncodedString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ZEVO_Utils::MD5EncodedString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ZEVO_Utils::MD5EncodedString("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // The length is given because a string built from the bare literal would end at the zero byte
  // and hash only "a".
  EXPECT_EQ(ZEVO_Utils::MD5EncodedString(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

// Encoding works on UTF-8 bytes with capital hex digits, so one Chinese character becomes three
// escapes. "%" is escaped too, so encoding a text twice changes it again.
TEST_F(SigningTest, UrlEncodingKeepsOnlyUnreservedCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"=,!$&'()*+;@?:/#<>\"", "%3D%2C%21%24%26%27%28%29%2A%2B%3B%40%3F%3A%2F%23%3C%3E%22"},
      {" \t\n", "%20%09%0A"},
      {"中文", "%E4%B8%AD%E6%96%87"},
      {"é%", "%C3%A9%25"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ZEVO_Utils::URLEncodedStringWithString(in), out) << in;
}

TEST_F(SigningTest, CheckUrlCollapsesSlashesAfterTheScheme) {
  // Runs of slashes shrink to one in the query as well as the path, a final slash goes, and
  // escaped slashes stay as they are.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://127.0.0.1:8650/v2/" + std::string("/Internet?ac=login&f=x"),
       "http://127.0.0.1:8650/v2/Internet?ac=login&f=x"},
      {"https://h//a///b", "https://h/a/b"},
      {"http://h/v2/", "http://h/v2"},
      {"http://h/p?u=a//b", "http://h/p?u=a/b"},
      {"http://h/p?x=%2F%2F", "http://h/p?x=%2F%2F"},
  };
  for (const auto& [in, out] : cases) {
    auto got = ZEVO_Utils::checkUrl(in);
    // Stops before a failed result is dereferenced.
    ASSERT_TRUE(got.ok()) << in;
    EXPECT_EQ(*got, out);
  }
  // What these four share is the absence of "://".
  for (const char* bad : {"", "Internet?ac=1", "http:/h/p", "mailto:x@y"})
    EXPECT_FALSE(ZEVO_Utils::checkUrl(bad).ok()) << bad;
}

TEST_F(SigningTest, JsonParsingGivesObjectsAndArraysOnly) {
  EXPECT_FALSE(ZEVO_Utils::JSONObjectFromData(std::nullopt));
  auto object = ZEVO_Utils::JSONObjectFromData(R"({"code":0,"list":[1]})");
  ASSERT_TRUE(object);
  EXPECT_EQ((*object)["list"][0], 1);
  EXPECT_TRUE(ZEVO_Utils::JSONObjectFromData("[1,2]")->is_array());
  // "12" and "null" are valid JSON, but refused because the top level must be an object or array.
  for (const char* bad : {"", "12", "null", "<html>", "{\"code\":"})
    EXPECT_FALSE(ZEVO_Utils::JSONObjectFromData(bad)) << bad;
}

}  // namespace
