/*
 * Tests the parser for .strings tables and the lookup built on it. The parser tests pass text
 * straight in and check the entries or the line named in the error. The lookup tests go through a
 * bundle, whose tables are kept in shared state; the fixture therefore resets that state before
 * each test, and useBundle switches to another folder.
 */
#include <fstream>
#include <string>

#include "platform/foundation/LocalizedStrings.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::LocalizedStrings;

class LocalizedStringsTest : public zt::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Runs after the base set-up, so that tables loaded by an earlier test are not carried into
    // this one.
    LocalizedStrings::reset();
  }
};

TEST(StringsTable, ReadsEntriesCommentsAndEscapes) {
  // Starts with a UTF-8 byte order mark, which must not become part of the first entry.
  auto table = LocalizedStrings::parse(
      "\xEF\xBB\xBF/* a comment\n over lines */\n"
      "\"play.detail.live.tab.qp\" = \"抢拍\";  // the auction tab\n"
      "\"quote\"=\"say \\\"hi\\\"\\n\\tback\\\\slash\";\n"
      "\"\\u89c2\\u770b\" = \"\\uD83D\\uDE00\";\n"
      "\"same\" = \"first\"; \"same\" = \"second\";\n");
  ASSERT_TRUE(table) << table.error().message;
  EXPECT_EQ(table->at("play.detail.live.tab.qp"), "抢拍");
  EXPECT_EQ(table->at("quote"), "say \"hi\"\n\tback\\slash");
  // The two escapes are a surrogate pair: D83D and DE00 combine to U+1F600, which is these four
  // bytes in UTF-8.
  EXPECT_EQ(table->at("观看"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(table->at("same"), "second");
  // Five entries give four keys, as the later "same" replaces the earlier one.
  EXPECT_EQ(table->size(), 4u);
  // A table without entries is valid, and a line comment may end with the text instead of a line
  // break.
  EXPECT_TRUE(LocalizedStrings::parse(" \n// nothing but a comment"));
}

TEST(StringsTable, RefusesBrokenTextAndNamesTheLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"\"a\" = \"b\"", "line 1"},                    // no semicolon
      {"\"a\" = \"b\";\n\"c\" \"d\";", "line 2"},     // no equals sign
      {"\"a\" = \"b\";\n\n\"c\" = \"d", "line 3"},    // a quote that never ends
      {"\"a\" = b;", "line 1"},                       // a bare value
      {"/* never closed\n\"a\" = \"b\";", "line 1"},  // a comment that never ends
      {"\"a\" = \"\\u12\";", "line 1"},               // a short escape
      {"\"a\" = \"\\uDE00\";", "line 1"},             // half a surrogate pair
  };
  // An unclosed comment is reported at the line where it opens, not at the end of the text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto table = LocalizedStrings::parse(c.text);
    ASSERT_FALSE(table);
    EXPECT_NE(table.error().message.find(c.line), std::string::npos) << table.error().message;
  }
}

TEST_F(LocalizedStringsTest, LooksUpTheBundlesTablesWithTheKeyAsFallback) {
  EXPECT_EQ(fnd::localizedString("play.detail.live.tab.gz"), "规则");
  EXPECT_EQ(fnd::localizedString("Close（关闭）"), "关闭");
  EXPECT_EQ(fnd::localizedString("无法连接到网络，请检查网络配置！"), "无法连接到网络，请检查网络配置！");
  EXPECT_EQ(fnd::localizedString("no.such.key"), "no.such.key");
  // A fallback value given by the caller comes before the key.
  EXPECT_EQ(LocalizedStrings::localizedString("no.such.key", "给定"), "给定");
  // The key exists in the default table, but a lookup in a named table does not go there.
  EXPECT_EQ(LocalizedStrings::localizedString("play.detail.live.tab.gz", "", "NoSuchTable"),
            "play.detail.live.tab.gz");
}

TEST_F(LocalizedStringsTest, ABrokenOrChangedBundleFallsBackToTheKeys) {
  std::filesystem::path strings = zt::makeTempDir("zevo-bundle");
  // The first entry lacks its semicolon. The temporary stream closes at the end of the statement,
  // so the text is on disk before the bundle is used.
  std::ofstream(strings / "Localizable.strings") << "\"观看\" = \"观看\"\n\"发送\" = \"发送\";";
  std::ofstream(strings / "Player.strings") << "\"观看\" = \"播放\";";
  useBundle(strings);
  EXPECT_EQ(fnd::localizedString("发送"), "发送");  // the broken table has no entries at all
  // Tables fail separately: the broken one does not affect its neighbour in the same folder.
  EXPECT_EQ(LocalizedStrings::localizedString("观看", "", "Player"), "播放");

  // Another bundle is read afresh.
  std::ofstream(strings / "Localizable.strings") << "\"发送\" = \"提交\";";
  // The path is the same as before, so tables remembered by path alone would still give the old
  // text.
  useBundle(strings);
  EXPECT_EQ(fnd::localizedString("发送"), "提交");
  std::filesystem::remove_all(strings);
}

}  // namespace
