/*
 * Exercises the NSFileManagerAddition helpers on real files below the test's home folder. Each
 * helper takes a name and a folder as separate strings, and results are checked both through the
 * helpers and directly on the file system. The tests tell failure apart from empty content, and
 * they check that a name cannot reach outside the folder given with it.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "src/support/NSFileManagerAddition.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

class FileHelpersTest : public zt::AppTest {
 protected:
  std::string dir() const { return (home() / "Documents").string(); }
};

TEST_F(FileHelpersTest, SaveFindAndDeleteAFile) {
  // The explicit length of 10 keeps the zero byte and the four letters after it; without it the
  // string would end after "bytes".
  EXPECT_TRUE(NSFileManagerAddition::saveData(std::string("bytes\0more", 10), "cover.jpg", dir()));
  EXPECT_EQ(NSFileManagerAddition::findFile("cover.jpg", dir()), std::string("bytes\0more", 10));
  EXPECT_TRUE(NSFileManagerAddition::saveData(std::string(), "cover.jpg", dir()));  // empty data is data
  EXPECT_EQ(NSFileManagerAddition::findFile("cover.jpg", dir()), "");
  EXPECT_TRUE(NSFileManagerAddition::deleteFile("cover.jpg", dir()));
  EXPECT_FALSE(fs::exists(home() / "Documents" / "cover.jpg"));
  // A missing file gives nullopt, unlike the empty string that an empty file gave above.
  EXPECT_EQ(NSFileManagerAddition::findFile("cover.jpg", dir()), std::nullopt);
  EXPECT_FALSE(NSFileManagerAddition::deleteFile("cover.jpg", dir()));
}

TEST_F(FileHelpersTest, MissingArgumentsFail) {
  EXPECT_FALSE(NSFileManagerAddition::saveData(std::nullopt, "a", dir()));
  EXPECT_FALSE(NSFileManagerAddition::saveData(std::string("x"), "", dir()));
  EXPECT_FALSE(NSFileManagerAddition::saveData(std::string("x"), "a", ""));
  EXPECT_EQ(NSFileManagerAddition::findFile("", dir()), std::nullopt);
  EXPECT_EQ(NSFileManagerAddition::findFile("a", ""), std::nullopt);
  // Saving does not create missing folders, whereas createFolder below makes the parents as well.
  EXPECT_FALSE(NSFileManagerAddition::saveData(std::string("x"), "a", (home() / "no" / "such").string()));
}

TEST_F(FileHelpersTest, FoldersWithTheirParents) {
  const std::string parent = (home() / "Library" / "a" / "b").string();
  EXPECT_TRUE(NSFileManagerAddition::createFolder("c", parent));
  EXPECT_TRUE(fs::is_directory(home() / "Library" / "a" / "b" / "c"));
  EXPECT_TRUE(NSFileManagerAddition::createFolder("c", parent));  // already there
  EXPECT_TRUE(NSFileManagerAddition::saveData(std::string("x"), "f", parent + "/c"));
  EXPECT_EQ(NSFileManagerAddition::findFile("c", parent), std::nullopt);  // a folder is no file
  EXPECT_TRUE(NSFileManagerAddition::deleteFile("c", parent));            // with what it holds
  EXPECT_FALSE(fs::exists(home() / "Library" / "a" / "b" / "c"));
}

TEST_F(FileHelpersTest, NamesNeverLeaveTheirFolder) {
  const fs::path inner = home() / "Documents" / "inner";
  fs::create_directories(inner);
  // The file sits one level above inner, exactly where "../secret" would lead.
  ASSERT_TRUE(fnd::writeFileAtomic(home() / "Documents" / "secret", "keep").ok());
  // The last name has length 3 so that its inner zero byte survives; cut at that byte it would
  // become the harmless "x".
  for (const std::string& name :
       std::vector<std::string>{"../secret", "..", ".", "a/b", "/etc/passwd", std::string("x\0y", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NSFileManagerAddition::saveData(std::string("over"), name, inner.string()));
    EXPECT_EQ(NSFileManagerAddition::findFile(name, inner.string()), std::nullopt);
    EXPECT_FALSE(NSFileManagerAddition::deleteFile(name, inner.string()));
    EXPECT_FALSE(NSFileManagerAddition::createFolder(name, inner.string()));
  }
  // A deleted or unreadable file yields "" here and fails the comparison, just as overwritten
  // content does.
  EXPECT_EQ(fnd::readFile(home() / "Documents" / "secret").valueOr(""), "keep");
  // Deleting "." must not have removed the folder itself.
  EXPECT_TRUE(fs::exists(inner));
}

}  // namespace
