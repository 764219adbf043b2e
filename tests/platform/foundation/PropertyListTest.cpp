/*
 * Checks the conversion between JSON values and property lists, in memory and through files. A
 * sample document goes out as XML and comes back, and libplist turns the same XML into the binary
 * form so that both encodings can be held to one expected value. The remaining tests settle what
 * has no direct counterpart, such as dates, data and nulls, and how malformed input or a wrong
 * top-level type is reported.
 */
#include <plist/plist.h>

#include <cstdlib>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

using fnd::Json;

class PropertyListTest : public zt::AppTest {
 protected:
  // Holds values that a careless conversion would change: non-ASCII text with XML markup
  // characters, both booleans, a negative number, 2^32 (one more than 32 unsigned bits hold), a
  // fraction, and empty containers. It has no null, since a null would not survive the round trip.
  static Json sample() {
    return Json{{"netserver", "http://127.0.0.1:8650"},
                {"title", "频道 & <list>"},
                {"enabled", true},
                {"off", false},
                {"count", 12},
                {"negative", -5},
                {"large", 4294967296LL},
                {"ratio", 2.5},
                {"items", Json::array({Json{{"id", 1}}, "two", Json::array()})},
                {"empty", Json::object()}};
  }
  // The same document as a binary property list, made by libplist itself.
  static std::string toBinary(const std::string& xml) {
    // Goes from XML to a libplist tree and from there to binary. The caller owns both the tree and
    // the output buffer, so the bytes are copied into a std::string before the two are freed.
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(root, &bin, &len);
    std::string out(bin, len);
    std::free(bin);
    plist_free(root);
    return out;
  }
};

TEST_F(PropertyListTest, AWrittenFileReadsBackTheSame) {
  const auto path = home() / "Library" / "sample.plist";
  ASSERT_TRUE(fnd::plist::writeFile(path, sample()).ok());
  auto text = fnd::readFile(path);
  ASSERT_TRUE(text.ok());
  EXPECT_NE(text->find("<plist"), std::string::npos);  // written as XML
  auto read = fnd::plist::readFile(path);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(*read, sample());
  // The second write replaces the dictionary at the same path and shows that an array may be the
  // top-level value too.
  ASSERT_TRUE(fnd::plist::writeFile(path, Json::array({"a", 1})).ok());
  EXPECT_EQ(*fnd::plist::readFile(path), Json::array({"a", 1}));
}

TEST_F(PropertyListTest, BinaryPropertyListsAreReadToo) {
  const std::string binary = toBinary(*fnd::plist::toXml(sample()));
  // Guards the test itself: without the binary signature the parse below would only exercise the
  // XML reader again.
  ASSERT_EQ(binary.substr(0, 6), "bplist");
  auto read = fnd::plist::parse(binary);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(*read, sample());
}

TEST_F(PropertyListTest, DatesBecomeSecondsSince1970AndDataBase64) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\"><dict>"
      "<key>when</key><date>2014-05-06T02:00:00Z</date>"
      "<key>blob</key><data>TWFu</data>"
      "</dict></plist>";
  // Both encodings must give the same result: the date as a number of seconds and the data still
  // as base64 text, not as raw bytes.
  for (const std::string& doc : {xml, toBinary(xml)}) {
    auto read = fnd::plist::parse(doc);
    ASSERT_TRUE(read.ok());
    EXPECT_DOUBLE_EQ((*read)["when"].get<double>(), 1399341600.0);
    EXPECT_EQ((*read)["blob"], "TWFu");
  }
}

TEST_F(PropertyListTest, NullsAreLeftOutBecausePropertyListsHaveNone) {
  // A null dictionary value takes its key with it, and a null array element is dropped, so the 1
  // moves from index 1 to index 0.
  auto xml = fnd::plist::toXml(Json{{"a", nullptr}, {"b", Json::array({nullptr, 1})}});
  ASSERT_TRUE(xml.ok());
  EXPECT_EQ(*fnd::plist::parse(*xml), (Json{{"b", Json::array({1})}}));
}

TEST_F(PropertyListTest, BadInputIsAnErrorAndOnlyContainersStandAtTheTop) {
  // Covers empty input, plain text, a binary signature with only two bytes after it, and XML cut
  // off before its closing tags.
  for (const std::string& bad :
       {std::string(), std::string("not a plist"), std::string("bplist00\x01\x02", 10),
        std::string("<plist><dict><key>a</key>")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(fnd::plist::parse(bad).ok());
  }
  EXPECT_FALSE(fnd::plist::readFile(home() / "missing.plist").ok());
  EXPECT_FALSE(fnd::plist::toXml(Json("scalar")).ok());
  EXPECT_FALSE(fnd::plist::writeFile(home() / "x.plist", Json(3)).ok());
  // The refused write must not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(home() / "x.plist"));
}

TEST_F(PropertyListTest, ANulEndsAStringAndStoredFilesOfTheWrongKindAreAbsent) {
  // A NUL inside a string (here a key outside any dictionary, read as a string) ends it.
  const std::string nul = std::string("<plist><key>a\0b</key></plist>", 30);
  // The input was built with an explicit length, because construction from a plain C string would
  // have stopped at the NUL.
  auto parsed = fnd::plist::parse(nul);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(*parsed, Json("a"));

  using fnd::plist::Shape;
  const auto path = home() / "stored.plist";
  EXPECT_EQ(fnd::plist::readStored(path, Shape::Dictionary), std::nullopt) << "no file";
  // The last field is the expected outcome. Being well formed is not enough: an empty array is
  // absent when a dictionary is asked for, and the other way round. The NUL sample parses, but to
  // a string, so it is absent as well.
  const struct {
    std::string bytes;
    Shape shape;
    bool read;
  } cases[] = {
      {"<plist><dict><key>a</key><integer>1</integer></dict></plist>", Shape::Dictionary, true},
      {"<plist><array><string>a</string></array></plist>", Shape::Array, true},
      {"<plist><array/></plist>", Shape::Dictionary, false},
      {"<plist><dict/></plist>", Shape::Array, false},
      {nul, Shape::Dictionary, false},
      {"<plist><dict><key>a</key>", Shape::Dictionary, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(fnd::writeFileAtomic(path, c.bytes).ok());
    EXPECT_EQ(fnd::plist::readStored(path, c.shape).has_value(), c.read);
  }
}

}  // namespace
