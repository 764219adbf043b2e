// A download whose process is killed midway (SIGKILL) goes on after a restart from the bytes
// already on disk, and the list shown after the restart has the percent it had reached.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

extern char** environ;

namespace dl_test {
namespace {

constexpr std::size_t kChildFileSize = 2 * 1024 * 1024;
constexpr std::size_t kKilledAt = 700000;

using KilledProcessTest = DownloadTest;

TEST_F(KilledProcessTest, AKilledDownloadResumesToTheOriginalFileWithNoByteSentTwice) {
  RangeServer server(makeBody(kChildFileSize, 11));
  server.holdAt(kKilledAt);

  std::string program = DOWNLOAD_CHILD_PATH, homeArg = home().string(), bundleArg = bundle().string(),
              url = server.url(), id = "K1";
  char* argv[] = {program.data(), homeArg.data(), bundleArg.data(), url.data(), id.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  bool held = server.waitHeld(1, 20);
  bool written = runUntil([&] { return sizeOf(temporaryPath("K1")) == kKilledAt; }, 20);
  // The store follows the transfer while it runs.
  const float reached = static_cast<float>(kKilledAt) / kChildFileSize;
  std::shared_ptr<DownLoadInfo> stored;
  bool storedReached = runUntil(
      [&] {
        stored = storedRecord(finishedPath("K1").string());
        return stored && stored->percent() >= reached - 0.001f;
      },
      20);
  // The progress lies in the store's journal, which the killed process never folds back.
  fs::path journal = DataCenterLocalStorage::databasePath();
  journal += "-wal";
  EXPECT_GT(sizeOf(journal), 0u);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(held);
  ASSERT_TRUE(written);
  ASSERT_TRUE(storedReached) << "stored percent " << (stored ? stored->percent() : -1.0f);
  EXPECT_EQ(stored->downStatus(), DownLoadInfo::kStatusDownloading);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  server.abortHeld();

  // The next run of the client: the record comes back paused and resumes from the file.
  const auto& list = restartManager()->downloadList();
  ASSERT_EQ(list.size(), 1u);
  auto record = list[0];
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused);
  EXPECT_NEAR(record->percent(), reached, 0.001f) << "the percent reached, not 0";
  Watch watch;
  watch.attach(record);
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 20));

  EXPECT_EQ(watch.finishes, 1);
  EXPECT_TRUE(readAll(finishedPath("K1")) == server.body()) << "the file matches the original";
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].sent, kKilledAt);
  EXPECT_EQ(answers[1].range, "bytes=" + std::to_string(kKilledAt) + "-");
  EXPECT_EQ(answers[1].sent, kChildFileSize - kKilledAt);
  EXPECT_EQ(server.bytesSent(), kChildFileSize) << "no byte sent twice";
}

}  // namespace
}  // namespace dl_test
