// A resumed download ends with exactly the server's file, or starts over: a temporary file that
// is whole already, that lost its bytes, a reply for another part or another version of the
// file; deleting a running download; and a failed programme queued again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/ProgressHUD.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

namespace dl_test {
namespace {

class ResumeIntegrityTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    observers_.add(DownLoadManager::kStatusChangedNotification,
                   [this](const fnd::Notification&) { ++finishedNotes_; });
  }
  void TearDown() override {
    observers_.clear();
    DownloadTest::TearDown();
  }

  // Downloads the record until the server holds it at `position`, then pauses it there.
  void pauseAt(RangeServer& server, const std::shared_ptr<DownLoadInfo>& record, std::size_t position) {
    server.holdAt(position);
    ASSERT_TRUE(manager()->startDownload(record));
    ASSERT_TRUE(server.waitHeld(1));
    ASSERT_TRUE(runUntil([&] { return sizeOf(*record->cachePath()) == position; }));
    manager()->pauseDownload(record);
    server.abortHeld();
  }

  // Starts the record and runs until it has finished or failed.
  void runToTheEnd(const std::shared_ptr<DownLoadInfo>& record, Watch& watch) {
    watch.attach(record);
    ASSERT_TRUE(manager()->startDownload(record));
    ASSERT_TRUE(runUntil([&] { return watch.ended(); }));
  }

  // The download has ended with the server's file in place and nothing left behind.
  void expectFinishedWith(const std::shared_ptr<DownLoadInfo>& record, const Watch& watch,
                          const std::string& body) {
    EXPECT_EQ(watch.finishes, 1);
    EXPECT_TRUE(watch.failures.empty()) << watch.failures.front().localizedDescription;
    EXPECT_EQ(finishedNotes_, 1);
    EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
    EXPECT_EQ(storedRecord(*record->filePath())->downStatus(), DownLoadInfo::kStatusFinished);
    EXPECT_TRUE(readAll(*record->filePath()) == body) << "the finished file is the server's file";
    EXPECT_FALSE(fs::exists(*record->cachePath()));
    EXPECT_FALSE(fs::exists(BreakpointsDownLoadOperation::versionFileOf(*record->cachePath())));
  }

  int finishedNotes_ = 0;
  fnd::ObserverBag observers_;
};

TEST_F(ResumeIntegrityTest, AnUnsatisfiableRangeFinishesAWholeFileAndStartsOverOtherwise) {
  struct Case {
    const char* name;
    std::size_t tempSize;  // bytes of the file already in the temporary file (past kSize: others)
    std::vector<std::string> ranges;
    std::vector<int> statuses;
  };
  const std::string all = std::to_string(kSize);
  for (const Case& c : {Case{"whole", kSize, {"bytes=" + all + "-"}, {416}},
                        Case{"longer than the file",
                             kSize + 100,
                             {"bytes=" + std::to_string(kSize + 100) + "-", ""},
                             {416, 200}}}) {
    SCOPED_TRACE(c.name);
    RangeServer server(makeBody(kSize, 21));
    const std::string id = std::string("U") + std::to_string(c.tempSize);
    auto record = newRecord(id, server.url());
    writeFile(temporaryPath(id), server.body() + makeBody(c.tempSize - kSize, 5));
    finishedNotes_ = 0;
    Watch watch;
    runToTheEnd(record, watch);

    expectFinishedWith(record, watch, server.body());
    auto answers = server.answers();
    ASSERT_EQ(answers.size(), c.ranges.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i].range, c.ranges[i]);
      EXPECT_EQ(answers[i].status, c.statuses[i]);
    }
  }
}

TEST_F(ResumeIntegrityTest, APartThatDoesNotContinueTheTemporaryFileStartsOver) {
  struct Case {
    const char* name;
    std::function<void(RangeServer&)> beforeResume;
    bool clearWhileWaiting;  // the temporary folder is cleared after the request, before any byte
  };
  int cases = 0;
  for (const Case& c : {
           Case{"the temporary file is gone", [](RangeServer& server) { server.holdAt(kThirty); }, true},
           Case{"the part starts elsewhere", [](RangeServer& server) { server.setPartFrom(1000); }, false},
           Case{"the part ends before the file does",
                [](RangeServer& server) { server.setPartEnd(kSize - 1000); }, false},
           Case{"the part is of another version",
                [](RangeServer& server) {
                  server.setIgnoreIfRange(true);
                  server.setBody(makeBody(kSize, 32));
                },
                false},
       }) {
    SCOPED_TRACE(c.name);
    RangeServer server(makeBody(kSize, 31));
    auto record = newRecord("S" + std::to_string(++cases), server.url());
    pauseAt(server, record, kThirty);
    c.beforeResume(server);
    finishedNotes_ = 0;
    Watch watch;
    watch.attach(record);
    ASSERT_TRUE(manager()->startDownload(record));
    if (c.clearWhileWaiting) {
      ASSERT_TRUE(server.waitHeld(1));
      ASSERT_TRUE(DownLoadManager::removeAllMediaCache());
      server.releaseHeld();
    }
    ASSERT_TRUE(runUntil([&] { return watch.ended(); }));

    expectFinishedWith(record, watch, server.body());
    auto answers = server.answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].range, "bytes=" + std::to_string(kThirty) + "-");
    EXPECT_EQ(answers[2].range, "") << "started over from byte 0";
    EXPECT_EQ(answers[2].status, 200);
  }
}

// The version file is not forced to disk: after a power cut it can be there without its text,
// beside bytes of the temporary file whose version is then unknown, and the file comes whole.
TEST_F(ResumeIntegrityTest, AResumeAfterARestartAsksForTheRestOfTheSameVersionOnly) {
  enum class Change { None, File, VersionTextLost };
  for (Change change : {Change::None, Change::File, Change::VersionTextLost}) {
    const bool resumes = change != Change::VersionTextLost;
    SCOPED_TRACE(change == Change::None   ? "the same file"
                 : change == Change::File ? "the file changed on the server"
                                          : "the version file lost its text");
    RangeServer server(makeBody(kSize, 41));
    const std::string id = "V" + std::to_string(static_cast<int>(change));
    pauseAt(server, newRecord(id, server.url()), kThirty);
    const std::string firstVersion = server.etag();
    if (change != Change::None) server.setBody(makeBody(kSize + 5000, 42));
    if (change == Change::VersionTextLost)
      writeFile(BreakpointsDownLoadOperation::versionFileOf(temporaryPath(id)), "");

    auto record = restartManager()->downloadList().back();
    ASSERT_EQ(*record->contentID(), id);
    finishedNotes_ = 0;
    Watch watch;
    runToTheEnd(record, watch);

    expectFinishedWith(record, watch, server.body());
    auto answers = server.answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].ifRange, "");
    EXPECT_EQ(answers[1].range, resumes ? "bytes=" + std::to_string(kThirty) + "-" : "")
        << "resumed only on bytes of a known version";
    EXPECT_EQ(answers[1].ifRange, resumes ? firstVersion : "") << "the version kept survives the restart";
    EXPECT_EQ(answers[1].status, change == Change::None ? 206 : 200);
    manager()->deleteDownLoadItem(record, nullptr, nullptr);
  }
}

TEST_F(ResumeIntegrityTest, StartsAndPausesInQuickSuccessionEndWithTheServersFile) {
  RangeServer server(makeBody(kSize, 71));
  auto record = newRecord("Q1", server.url());
  for (int round = 0; round < 6; ++round) {
    ASSERT_TRUE(manager()->startDownload(record));
    EXPECT_FALSE(manager()->startDownload(record)) << "a running download is not started twice";
    // Some rounds let bytes arrive before the pause, some pause before the request is answered.
    if (round % 2) fnd::RunLoop::main().runFor(0.01);
    manager()->pauseDownload(record);
    EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused);
  }
  Watch watch;
  runToTheEnd(record, watch);
  expectFinishedWith(record, watch, server.body());
}

TEST_F(ResumeIntegrityTest, DeletingARunningDownloadStopsItsTransferFirst) {
  RangeServer server(makeBody(kSize, 51));
  server.holdAt(0);  // the reply waits before its first byte
  auto record = newRecord("D1", server.url());
  Watch watch;
  watch.attach(record);
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(server.waitHeld(1));

  // The downloads screen deletes the record it read from the store, another object.
  std::shared_ptr<DownLoadInfo> shown;
  manager()->fetchDownLoadItemByFilePath(record->filePath(), [&](const auto& found) { shown = found; });
  ASSERT_TRUE(shown);
  ASSERT_NE(shown, record);
  int deleted = 0;
  manager()->deleteDownLoadItem(
      shown, [&] { ++deleted; }, nullptr);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(record->dopration(), nullptr);
  server.releaseHeld();
  fnd::RunLoop::main().runFor(0.5);

  EXPECT_EQ(watch.finishes, 0);
  EXPECT_TRUE(watch.failures.empty());
  EXPECT_EQ(finishedNotes_, 0) << "no finished notification for a deleted download";
  EXPECT_TRUE(manager()->downloadList().empty());
  EXPECT_FALSE(storedRecord(*record->filePath()));
  EXPECT_TRUE(fs::is_empty(DownLoadManager::rootDirectory())) << "no unlisted file";
  EXPECT_TRUE(fs::is_empty(DownLoadManager::rootCacheDirectory()));
}

// The finished download's clean-up runs after its finished block; a download of the same file
// started from that block keeps the version it has written for its own bytes.
TEST_F(ResumeIntegrityTest, ADownloadStartedFromTheFinishedBlockKeepsItsVersionFile) {
  RangeServer server(makeBody(kSize, 71));
  auto first = newRecord("R1", server.url());
  auto again = newRecord("R1", server.url());
  bool written = false;
  first->setFinishBlock([&] {
    // The finished file is in place when the block runs.
    EXPECT_TRUE(readAll(*first->filePath()) == server.body());
    manager()->deleteDownLoadItem(first, nullptr, nullptr);
    server.holdAt(kThirty);
    ASSERT_TRUE(manager()->startDownload(again));
    ASSERT_TRUE(server.waitHeld(1));
    // The worker writes the version file before the first byte of the body.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sizeOf(*again->cachePath()) != kThirty && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    written = sizeOf(*again->cachePath()) == kThirty;
  });
  ASSERT_TRUE(manager()->startDownload(first));
  ASSERT_TRUE(runUntil([&] { return first->downStatus() == DownLoadInfo::kStatusFinished; }));
  ASSERT_TRUE(written);

  const fs::path version = BreakpointsDownLoadOperation::versionFileOf(*again->cachePath());
  EXPECT_EQ(readAll(version), server.etag()) << "the new transfer's version survives the clean-up";
  manager()->pauseDownload(again);
  server.abortHeld();
  fnd::RunLoop::main().runFor(0.2);
  manager()->deleteDownLoadItem(again, nullptr, nullptr);
  EXPECT_FALSE(fs::exists(version));
}

TEST_F(ResumeIntegrityTest, QueueingAFailedProgrammeAgainResumesItsRecord) {
  RangeServer server(makeBody(kSize, 61));
  server.setDropAfter(kThirty);
  auto failed = newRecord("F1", server.url());
  Watch first;
  runToTheEnd(failed, first);
  ASSERT_EQ(failed->downStatus(), DownLoadInfo::kStatusFailed);

  // The player queues the programme again with a record of its own.
  auto queued = newRecord("F1", server.url());
  Watch watch;
  runToTheEnd(queued, watch);

  EXPECT_FALSE(ui::ProgressHUD::HUDForView(window())) << "not refused as already listed";
  expectFinishedWith(failed, watch, server.body());
  ASSERT_EQ(manager()->downloadList().size(), 1u);
  EXPECT_EQ(manager()->downloadList()[0], failed);
  EXPECT_EQ(storedRecords().size(), 1u);
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].range, "bytes=" + std::to_string(kThirty) + "-") << "resumed, not started again";
}

}  // namespace
}  // namespace dl_test
