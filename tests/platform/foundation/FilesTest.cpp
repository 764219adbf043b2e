/*
 * Checks the atomic write, the whole-file read and the Base64 pair. Content goes out through the
 * write and comes back through the read, while modes and leftover entries are looked up directly
 * in the file system below the test's home folder. The Base64 checks run in memory.
 */
#include <sys/stat.h>

#include <string>

#include "platform/foundation/Files.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

class FilesTest : public zt::AppTest {};

// The struct starts zeroed, so a failed stat yields mode 0, which cannot pass for the expected
// 0600.
mode_t modeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileWithTheGivenMode) {
  const auto path = home() / "Documents" / "sub" / "file.bin";
  ASSERT_TRUE(fnd::writeFileAtomic(path, "first version, long").ok());
  // The length 15 is given because the literal would otherwise end at its NUL. At 15 bytes against
  // the first 19, a leftover old tail would show as well.
  const std::string second("second\0with nul", 15);
  ASSERT_TRUE(fnd::writeFileAtomic(path, second, fs::perms(0600)).ok());
  EXPECT_EQ(*fnd::readFile(path), second);
  EXPECT_EQ(modeOf(path), 0600u);
  // Nothing is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AFailedWriteReportsItAndLeavesNothingBehind) {
  // A folder where the file should go cannot be replaced by the rename.
  const auto blocked = home() / "Documents" / "dir";
  fs::create_directories(blocked / "child");
  auto status = fnd::writeFileAtomic(blocked, "new");
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.error().message.empty());
  EXPECT_TRUE(fs::is_directory(blocked / "child"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(home() / "Documents")) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left over
  EXPECT_FALSE(fnd::readFile(home() / "nothing-here").ok());
}

TEST_F(FilesTest, Base64RoundTripsEveryByteAndRejectsOtherCharacters) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // These lengths cover each remainder modulo 3: 255 is 85 full groups, 256 leaves one byte over.
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
    SCOPED_TRACE(n);
    const std::string bytes = all.substr(0, n);
    auto decoded = fnd::base64Decode(fnd::base64Encode(bytes));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(*decoded, bytes);
  }
  EXPECT_EQ(fnd::base64Encode("Man"), "TWFu");
  EXPECT_EQ(fnd::base64Encode("Ma"), "TWE=");
  EXPECT_EQ(*fnd::base64Decode("TW\r\nFu"), "Man");
  // Line breaks are skipped, but a space, a dash, data after padding and non-ASCII bytes are
  // refused.
  for (const char* bad : {"TW Fu", "TW-u", "TQ==TQ==", "é"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(fnd::base64Decode(bad).ok());
  }
}

}  // namespace
