// A download whose process is killed midway (SIGKILL) goes on after a restart from the bytes
// already on disk, and the list shown after the restart has the percent it had reached.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

extern char** environ;

namespace dl_test {
namespace {

constexpr std::size_t kChildFileSize = 2 * 1024 * 1024;
constexpr std::size_t kKilledAt = 700000;

class KilledProcessTest : public DownloadTest {
 protected:
  // Starts download_child on the server's file as the programme `id`.
  pid_t spawnChild(const RangeServer& server, const std::string& id, bool dieWhenFinished = false) {
    std::string program = DOWNLOAD_CHILD_PATH, homeArg = home().string(), bundleArg = bundle().string(),
                url = server.url(), idArg = id, die = "die-when-finished";
    char* argv[] = {program.data(), homeArg.data(), bundleArg.data(),
                    url.data(),     idArg.data(),   dieWhenFinished ? die.data() : nullptr,
                    nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    return child;
  }
  // Kills the child (unless it is ending by itself) and waits for it: true when SIGKILL ended it.
  static bool killed(pid_t child, bool send = true) {
    if (send) ::kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
};

TEST_F(KilledProcessTest, AKilledDownloadResumesToTheOriginalFileWithNoByteSentTwice) {
  RangeServer server(makeBody(kChildFileSize, 11));
  server.holdAt(kKilledAt);

  pid_t child = spawnChild(server, "K1");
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
  // The connection the running process keeps open leaves the store to this one's writes too.
  auto other = newRecord("K2", server.url());
  other->setFilePath(finishedPath("K2").string());
  EXPECT_TRUE(DataCenter::sharedDataCenter().addDownLoaderwithMedia(other, nullptr, nullptr));
  ASSERT_TRUE(killed(child));
  ASSERT_TRUE(held);
  ASSERT_TRUE(written);
  ASSERT_TRUE(storedReached) << "stored percent " << (stored ? stored->percent() : -1.0f);
  EXPECT_EQ(stored->downStatus(), DownLoadInfo::kStatusDownloading);
  server.abortHeld();

  // The next run of the client: the record comes back paused and resumes from the file.
  const auto& list = restartManager()->downloadList();
  ASSERT_EQ(list.size(), 2u);
  auto record = list[0]->contentID() == "K1" ? list[0] : list[1];
  EXPECT_EQ(*record->contentID(), "K1");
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

// Killed right after the version of the body was kept (one byte in the file), the download
// resumes on the same version only: a changed file, or bytes of a version no longer known,
// start over, and the finished file is one version whole.
TEST_F(KilledProcessTest, AKillRightAfterTheVersionIsKeptNeverMixesTwoVersions) {
  enum class Left { AsLeft, Emptied };
  struct Case {
    const char* name;
    bool changed;
    Left version;
  };
  int n = 0;
  for (const Case& c : {Case{"same file", false, Left::AsLeft}, Case{"changed file", true, Left::AsLeft},
                        Case{"changed file, version text lost", true, Left::Emptied}}) {
    SCOPED_TRACE(c.name);
    const std::string id = "A" + std::to_string(++n);
    RangeServer server(makeBody(kSize, 81));
    server.holdAt(1);
    pid_t child = spawnChild(server, id);
    ASSERT_TRUE(server.waitHeld(1, 20));
    const fs::path version = BreakpointsDownLoadOperation::versionFileOf(temporaryPath(id));
    ASSERT_TRUE(runUntil([&] { return sizeOf(temporaryPath(id)) == 1; }, 20));
    // The transfer may reach its first byte before the child has stored the record.
    ASSERT_TRUE(runUntil([&] { return storedRecord(finishedPath(id).string()) != nullptr; }, 20));
    ASSERT_TRUE(killed(child));
    server.abortHeld();
    EXPECT_EQ(readAll(version), server.etag()) << "kept before the first byte";
    EXPECT_FALSE(fs::exists(fs::path(version.string() + ".new")));
    if (c.changed) server.setBody(makeBody(kSize + 77, 82));
    if (c.version == Left::Emptied) writeFile(version, "");

    auto list = restartManager()->downloadList();
    ASSERT_FALSE(list.empty());
    auto record = list.back();
    ASSERT_EQ(*record->contentID(), id);
    Watch watch;
    watch.attach(record);
    ASSERT_TRUE(manager()->startDownload(record));
    ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 20));
    EXPECT_EQ(watch.finishes, 1);
    EXPECT_TRUE(readAll(finishedPath(id)) == server.body()) << "one version, whole";
    EXPECT_EQ(storedRecord(finishedPath(id).string())->downStatus(), DownLoadInfo::kStatusFinished);
    manager()->deleteDownLoadItem(record, nullptr, nullptr);
  }
}

// Killed inside the end of a download, after its file was moved into place and before the store
// heard of it: the next run lists it unfinished, and starting it finishes it from the file in
// place, without a transfer.
TEST_F(KilledProcessTest, AKillBetweenTheMoveAndTheStoreWriteFinishesFromTheFileInPlace) {
  RangeServer server(makeBody(kChildFileSize, 91));
  pid_t child = spawnChild(server, "F1", true);
  ASSERT_TRUE(killed(child, false)) << "the child kills itself in its finished block";
  EXPECT_TRUE(readAll(finishedPath("F1")) == server.body());
  EXPECT_FALSE(fs::exists(temporaryPath("F1")));
  auto stored = storedRecord(finishedPath("F1").string());
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->downStatus(), DownLoadInfo::kStatusFinished) << "the store never heard of the end";

  auto list = restartManager()->downloadList();
  ASSERT_EQ(list.size(), 1u);
  auto record = list[0];
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused);
  Watch watch;
  watch.attach(record);
  ASSERT_TRUE(manager()->startDownload(record));
  EXPECT_EQ(watch.finishes, 1);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_FLOAT_EQ(storedRecord(finishedPath("F1").string())->percent(), 1.0f);
  EXPECT_EQ(storedRecord(finishedPath("F1").string())->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_EQ(server.answers().size(), 1u) << "no second transfer";
  EXPECT_TRUE(readAll(finishedPath("F1")) == server.body());
  manager()->deleteDownLoadItem(record, nullptr, nullptr);
  EXPECT_TRUE(fs::is_empty(DownLoadManager::rootCacheDirectory())) << "nothing left of the transfer";
}

}  // namespace
}  // namespace dl_test
