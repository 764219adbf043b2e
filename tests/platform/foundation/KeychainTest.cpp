/*
 * Exercises the keychain, which keeps its items in a JSON file in the Keychain folder below the
 * app's Library. Items are saved, replaced, loaded and removed through its static calls, while the
 * tests look behind them at the files for modes, a damaged store and traces in the user defaults.
 */
#include <sys/stat.h>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Keychain.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

using fnd::Keychain;

class KeychainTest : public zt::AppTest {
 protected:
  // A failed stat answers 07777, which matches neither of the modes expected below. The mask keeps
  // the setuid, setgid and sticky bits, so a stray one counts as a difference.
  static mode_t modeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 07777;
    return st.st_mode & 07777;
  }
  // Every file and folder the keychain made below the Library.
  std::vector<fs::path> madePaths() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(fnd::AppHome::library())) {
      const auto rel = fs::relative(e.path(), fnd::AppHome::library()).string();
      // rfind with position 0 tests for a prefix; it leaves out the folders that belong to the
      // defaults and caches.
      if (rel.rfind("Preferences", 0) == 0 || rel.rfind("Caches", 0) == 0) continue;
      out.push_back(e.path());
    }
    return out;
  }
};

TEST_F(KeychainTest, SavesReplacesLoadsAndRemovesItems) {
  // The length 10 keeps the NUL and the byte 0xFF, so items are proven to be binary data rather
  // than text.
  const std::string secret("pass\0word\xff", 10);
  EXPECT_EQ(Keychain::load("user"), std::nullopt);
  ASSERT_TRUE(Keychain::save("user", "first").ok());
  ASSERT_TRUE(Keychain::save("user", secret).ok());
  ASSERT_TRUE(Keychain::save("other", "kept").ok());
  EXPECT_EQ(Keychain::load("user"), secret);
  ASSERT_TRUE(Keychain::remove("user").ok());
  EXPECT_EQ(Keychain::load("user"), std::nullopt);
  EXPECT_EQ(Keychain::load("other"), "kept");
  // Removing an item that does not exist counts as success.
  EXPECT_TRUE(Keychain::remove("never there").ok());
}

TEST_F(KeychainTest, ItsFileAndFolderAreTheOwnersOnly) {
  // Even with a permissive umask and a folder that someone left open.
  const mode_t old = ::umask(0);
  // The folder exists with mode 0777 before the save, so setting the mode at creation alone would
  // not be enough.
  fs::create_directories(fnd::AppHome::library() / "Keychain");
  ::chmod((fnd::AppHome::library() / "Keychain").c_str(), 0777);
  auto saved = Keychain::save("token", "s3cret");
  ::umask(old);
  ASSERT_TRUE(saved.ok());
  const auto made = madePaths();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(made.empty());
  for (const auto& p : made) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(modeOf(p), fs::is_directory(p) ? 0700u : 0600u);
  }
}

TEST_F(KeychainTest, AnUnreadableStoreIsKeptAsideNotOverwritten) {
  ASSERT_TRUE(Keychain::save("first", "one").ok());
  const fs::path items = fnd::AppHome::library() / "Keychain" / "items.json";
  // The closing brace is missing, so the store no longer parses.
  ASSERT_TRUE(fnd::writeFileAtomic(items, "{\"first\": \"b25l\"", fs::perms(0600)).ok());  // cut short

  EXPECT_EQ(Keychain::load("first"), std::nullopt);
  ASSERT_TRUE(Keychain::save("second", "two").ok());
  EXPECT_EQ(Keychain::load("second"), "two");
  auto kept = fnd::readFile(fnd::AppHome::library() / "Keychain" / "items.unreadable");
  ASSERT_TRUE(kept.ok());
  // The damaged text must survive byte for byte under the other name, so that its items are not
  // lost to the next save.
  EXPECT_EQ(*kept, "{\"first\": \"b25l\"");
}

TEST_F(KeychainTest, SecretsStayOutOfTheUserDefaults) {
  fnd::UserDefaults::standard().setString("visible", "yes");
  ASSERT_TRUE(Keychain::save("token", "s3cret-value").ok());
  auto defaultsFile = fnd::readFile(fnd::AppHome::library() / "Preferences" / "defaults.json");
  ASSERT_TRUE(defaultsFile.ok());
  // Looks for the item's name and for its value in Base64 form.
  EXPECT_EQ(defaultsFile->find("token"), std::string::npos);
  EXPECT_EQ(defaultsFile->find(fnd::base64Encode("s3cret-value")), std::string::npos);
  EXPECT_FALSE(fnd::UserDefaults::standard().has("token"));
}

}  // namespace
