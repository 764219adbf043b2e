/*
 * Checks the typed key-value settings kept in a file under the app's home. Values go in through a
 * setter for their kind and are read back as optionals, often after reload(), which drops what is
 * in memory and shows what reached the disk. Switching the home switches the set of values behind
 * the same standard() object. The later tests cover conversion between kinds and a damaged file.
 */
#include "platform/foundation/Files.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

using fnd::Json;
using fnd::UserDefaults;

class UserDefaultsTest : public zt::AppTest {
 protected:
  UserDefaults& defaults() { return UserDefaults::standard(); }
  void writeEveryKind() {
    defaults().setString("text", "中文 text");
    defaults().setBool("no", false);
    defaults().setBool("yes", true);
    defaults().setInteger("int", -42);
    // This is 2^53 + 1; a trip through a double would give back ...992 instead of ...993.
    defaults().setInteger("bigInt", 9007199254740993LL);  // beyond what a double holds exactly
    defaults().setDouble("real", 2.5);
    // The explicit length is needed because the first byte is NUL. With 0xff the value is not
    // valid UTF-8 either, so it cannot be stored as ordinary text.
    defaults().setBytes("bytes", std::string("\x00\xff\x10", 3));
    defaults().setObject("dict", Json{{"a", 1}, {"b", Json::array({"x", "y"})}});
    defaults().setObject("array", Json::array({1, "two", true}));
  }
  void expectEveryKind() {
    EXPECT_EQ(defaults().string("text"), "中文 text");
    EXPECT_EQ(defaults().boolean("no"), false);
    EXPECT_EQ(defaults().boolean("yes"), true);
    EXPECT_EQ(defaults().integer("int"), -42);
    EXPECT_EQ(defaults().integer("bigInt"), 9007199254740993LL);
    EXPECT_EQ(defaults().number("real"), 2.5);
    EXPECT_EQ(defaults().bytes("bytes"), std::string("\x00\xff\x10", 3));
    EXPECT_EQ(defaults().object("dict"), (Json{{"a", 1}, {"b", Json::array({"x", "y"})}}));
    EXPECT_EQ(defaults().object("array"), Json::array({1, "two", true}));
  }
};

TEST_F(UserDefaultsTest, EveryKindOfValueSurvivesARestart) {
  writeEveryKind();
  // This first pass sees values just set; the passes after it must get the same ones from the
  // file.
  expectEveryKind();
  // Written through at once: a reload (a new process) finds every value without synchronize().
  defaults().reload();
  expectEveryKind();
  // The same after the app's home was set up again, as at the next start.
  fnd::AppHome::setUp(home(), bundle());
  expectEveryKind();
  EXPECT_TRUE(defaults().synchronize());
}

TEST_F(UserDefaultsTest, ANeverWrittenKeyIsAbsentNotFalse) {
  EXPECT_FALSE(defaults().has("flag"));
  // The optional reads keep "never written" apart from false. boolForKey() folds the two together,
  // so callers who care about the difference must use boolean() or has().
  EXPECT_EQ(defaults().boolean("flag"), std::nullopt);
  EXPECT_EQ(defaults().integer("flag"), std::nullopt);
  EXPECT_FALSE(defaults().boolForKey("flag"));
  defaults().setBool("flag", false);
  // Reloading shows that an explicit false is stored and not skipped as a default value.
  defaults().reload();
  EXPECT_TRUE(defaults().has("flag"));
  EXPECT_EQ(defaults().boolean("flag"), false);
}

TEST_F(UserDefaultsTest, RemovalAndNullArePersistedToo) {
  defaults().setString("a", "1");
  defaults().setString("b", "2");
  defaults().remove("a");
  // Setting null acts as a removal: after the reload the key is absent, not present with a null
  // value.
  defaults().setObject("b", nullptr);
  defaults().reload();
  EXPECT_FALSE(defaults().has("a"));
  EXPECT_FALSE(defaults().has("b"));
}

TEST_F(UserDefaultsTest, EachHomeHasItsOwnDefaults) {
  defaults().setString("who", "first");
  const auto other = zt::makeTempDir("zevo-home2");
  fnd::AppHome::setUp(other, bundle());
  // The same accessor now answers from the second home, so nothing cached from the first may show
  // through.
  EXPECT_FALSE(defaults().has("who"));
  defaults().setString("who", "second");
  fnd::AppHome::setUp(home(), bundle());
  // The first home's value is back, untouched by the write of "second" under the same key.
  EXPECT_EQ(defaults().string("who"), "first");
  fs::remove_all(other);
}

TEST_F(UserDefaultsTest, ReadsConvertLikeThePlatformAndNeverThrow) {
  defaults().setString("num", "12");
  defaults().setString("word", "YES");
  defaults().setInteger("one", 1);
  // A dictionary with the "$bytes" key but a number in it must read as no bytes at all, not as an
  // error.
  defaults().setObject("fakeBytes", Json{{"$bytes", 5}});
  // Text turns into a number or a boolean and an integer into text or a boolean, but a plain
  // string is not accepted as bytes.
  EXPECT_EQ(defaults().integer("num"), 12);
  EXPECT_EQ(defaults().boolean("word"), true);
  EXPECT_EQ(defaults().string("one"), "1");
  EXPECT_EQ(defaults().boolean("one"), true);
  EXPECT_EQ(defaults().bytes("fakeBytes"), std::nullopt);
  EXPECT_EQ(defaults().bytes("num"), std::nullopt);
}

TEST_F(UserDefaultsTest, AnUnreadableFileReadsAsEmptyDefaults) {
  ASSERT_TRUE(
      fnd::writeFileAtomic(fnd::AppHome::library() / "Preferences" / "defaults.json", "{broken").ok());
  defaults().reload();
  EXPECT_FALSE(defaults().has("anything"));
  // The broken file must not block later writes: this one replaces it, and the value is there
  // after another reload.
  defaults().setInteger("after", 3);
  defaults().reload();
  EXPECT_EQ(defaults().integer("after"), 3);
}

}  // namespace
