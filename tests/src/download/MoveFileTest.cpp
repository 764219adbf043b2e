// Moving a finished file onto another file system: a copy cut off midway never leaves part of
// the file under the final name, and the download finishes once the move can be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "src/download/MoveFile.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

namespace dl_test {
namespace {


// Compares device ids. A path that cannot be read with stat gives false, just as two devices do,
// so both paths must exist before the call.
bool sameFileSystem(const fs::path& a, const fs::path& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

// A home whose temporary folder lies on another file system (memory) than its downloads folder.
class MoveFileTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    elsewhere_ = fs::path("/dev/shm") / ("zevo-move-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(elsewhere_, ec);
    fs::create_directories(DownLoadManager::rootDirectory(), ec);
    if (ec || sameFileSystem(elsewhere_, DownLoadManager::rootDirectory()))
      GTEST_SKIP() << "no second file system here";
    fs::create_directories(DownLoadManager::rootCacheDirectory().parent_path());
    // The link itself must not exist yet, so only its parent is created above. Temporary files
    // written through it land in memory, and a plain rename to the downloads folder cannot work:
    // the bytes have to be copied.
    fs::create_directory_symlink(elsewhere_, DownLoadManager::rootCacheDirectory());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(elsewhere_, ec);
    DownloadTest::TearDown();
  }

  fs::path elsewhere_;
};

TEST_F(MoveFileTest, ACopyCutOffMidwayLeavesTheFinalNameAsItWas) {
  const std::string body = makeBody(kSize, 3);
  for (bool finalExists : {false, true}) {
    SCOPED_TRACE(finalExists ? "over an older file" : "to a new name");
    const fs::path from = elsewhere_ / "a.temp", to = DownLoadManager::rootDirectory() / "azove.3gp";
    writeFile(from, body);
    if (finalExists) writeFile(to, "older");
    {
      // Half the size lets the copy begin but not end. The inner block lifts the limit before the
      // second move below.
      FileSizeLimit limit(kSize / 2);
      // A true result means an error here, as with std::error_code; the successful move further
      // down gives false.
      EXPECT_TRUE(moveFile(from, to));
    }
    EXPECT_EQ(finalExists, fs::exists(to));
    if (finalExists) {
      EXPECT_TRUE(readAll(to) == "older");
    }
    EXPECT_TRUE(readAll(from) == body) << "the source stays whole";
    // Counts every entry in the folder, so a partial copy under some other name would show too.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(DownLoadManager::rootDirectory()), fs::directory_iterator()),
        finalExists ? 1 : 0)
        << "no part of the copy is left";

    EXPECT_FALSE(moveFile(from, to));
    EXPECT_TRUE(readAll(to) == body);
    EXPECT_FALSE(fs::exists(from));
    // The next round counts entries again and needs an empty folder.
    fs::remove(to);
  }
}

TEST_F(MoveFileTest, ADownloadWhoseMoveFailedFinishesWhenStartedAgain) {
  RangeServer server(makeBody(kSize, 4));
  auto record = newRecord("M1", server.url());
  writeFile(temporaryPath("M1"), server.body());  // every byte is in; the move is what remains
  Watch watch;
  watch.attach(record);
  {
    // The temporary file was written in full before the limit, so it is the copy to the final name
    // that runs into it.
    FileSizeLimit limit(kSize / 2);
    ASSERT_TRUE(manager()->startDownload(record));
    ASSERT_TRUE(runUntil([&] { return watch.ended(); }));
  }
  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(watch.failures[0].code, DownLoadManager::kSaveFailed);
  EXPECT_FALSE(fs::exists(finishedPath("M1"))) << "not reported finished on the next start";
  EXPECT_EQ(sizeOf(temporaryPath("M1")), kSize);

  ASSERT_TRUE(manager()->startDownload(record));
  // The watch still holds the failure of the first start, so this waits for a finish in
  // particular.
  ASSERT_TRUE(runUntil([&] { return watch.finishes > 0; }));
  EXPECT_TRUE(readAll(finishedPath("M1")) == server.body());
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
  // Both requests begin at kSize, one past the last byte, which the server answers with 416 and no
  // file bytes.
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 416);
  EXPECT_EQ(answers[1].status, 416) << "nothing downloaded again";
}

}  // namespace
}  // namespace dl_test
