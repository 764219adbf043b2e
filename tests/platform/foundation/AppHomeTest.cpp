/*
 * Checks that the app's folders lie under the fixture's home and that bundle lookups follow the
 * bundle set last. The dictionary test writes a property list, switches to its folder and compares
 * the parsed values, then switches to a folder without one.
 */
#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

using fnd::AppHome;

class AppHomeTest : public zt::AppTest {};

TEST_F(AppHomeTest, SetsUpTheHomesFolders) {
  EXPECT_EQ(AppHome::home(), home());
  for (const auto& dir : {AppHome::documents(), AppHome::library(), AppHome::caches(), AppHome::tmp()}) {
    SCOPED_TRACE(dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    // A search limited to position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dir.string().rfind(home().string(), 0), 0u);
  }
  EXPECT_EQ(AppHome::caches(), home() / "Library" / "Caches");
}

TEST_F(AppHomeTest, ReadsTheBundlesInformationDictionary) {
  const auto made = zt::makeTempDir("zevo-bundle");
  const fnd::Json info = {{"CFBundleVersion", "412"},
                          {"CFBundleShortVersionString", "4.1.2"},
                          {"CFBundleDisplayName", "Zevo"},
                          {"CFBundleName", "Zevo"},
                          {"CFBundleIdentifier", "com.example.zevo"}};
  ASSERT_TRUE(fnd::plist::writeFile(made / "Info.plist", info).ok());
  // Read before the switch, since the check below needs a strict increase.
  const auto before = AppHome::generation();
  useBundle(made);
  EXPECT_GT(AppHome::generation(), before);
  EXPECT_EQ(AppHome::infoDictionary(), info);
  EXPECT_EQ(AppHome::bundleResource("config.plist"), made / "config.plist");
  // A bundle without one answers an empty dictionary.
  const auto bare = zt::makeTempDir("zevo-bundle");
  // An answer still held from the first bundle would fail the checks that follow.
  useBundle(bare);
  EXPECT_TRUE(AppHome::infoDictionary().is_object());
  EXPECT_TRUE(AppHome::infoDictionary().empty());
  fs::remove_all(made);
  fs::remove_all(bare);
}

}  // namespace
