// Pausing, resuming, losing the WLAN, clearing the temporary folder and failing transfers,
// against a loopback server that can hold an answer at a byte position.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

namespace dl_test {
namespace {

// Drives the download manager through pauses, network changes, cache clearing and failures, and
// checks the records, the files on disk and the requests the server saw. Tests that need a
// transfer in mid-flight freeze it at a known byte with startAndWaitHeld, change something, and
// then turn the run loop until the Watch reports the end or a short time has passed. A Watch
// collects the reports of the record it is attached to, so it is attached before the start. A held
// answer goes on only after releaseHeld; after abortHeld a new start has to send a new request.
class TransferControlTest : public DownloadTest {
 protected:
  // Starts the record and waits until the server holds its answer at `position` and the
  // temporary file has every byte sent.
  void startAndWaitHeld(RangeServer& server, const std::shared_ptr<DownLoadInfo>& record,
                        std::size_t position, std::size_t heldAnswers = 1) {
    // A fatal gtest assertion returns only from the function it stands in, so a failure here ends
    // the helper and not the calling test.
    ASSERT_TRUE(manager()->startDownload(record));
    // The network test has already started another record on the same server, so it passes 2 to
    // wait until both answers are held.
    ASSERT_TRUE(server.waitHeld(heldAnswers));
    // The server can have sent its bytes before the client has written them, so the run loop turns
    // until the file has caught up. Only this record's file is measured.
    ASSERT_TRUE(runUntil([&] { return sizeOf(*record->cachePath()) == position; }));
  }
};

TEST_F(TransferControlTest, PausingAtThirtyPercentAndResumingSendsNoByteTwice) {
  RangeServer server(makeBody(kSize));
  server.holdAt(kThirty);
  auto record = newRecord("P200", server.url());
  Watch watch;
  watch.attach(record);
  startAndWaitHeld(server, record, kThirty);
  // The percent may trail the file size, so it gets its own wait. The bound lies just under 0.3
  // because the float value may round slightly below it.
  ASSERT_TRUE(runUntil([&] { return record->percent() >= 0.299f; }));

  manager()->pauseDownload(record);
  // The connection is dropped after the pause, so that its end meets a record already paused and
  // not a running transfer that could count as failed.
  server.abortHeld();
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused);
  // Late callbacks get time to arrive here; neither leftover data nor the dropped connection may
  // change the temporary file.
  fnd::RunLoop::main().runFor(0.2);
  EXPECT_EQ(sizeOf(*record->cachePath()), kThirty);
  // This count is also the index of the first report after the resume, which the last check reads.
  std::size_t reportsBeforeResume = watch.progress.size();

  ASSERT_TRUE(manager()->startDownload(record));
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusDownloading);
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }));

  EXPECT_EQ(watch.finishes, 1);
  EXPECT_TRUE(readAll(*record->filePath()) == server.body());
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].range, "");
  EXPECT_EQ(answers[0].sent, kThirty);
  EXPECT_EQ(answers[1].range, "bytes=" + std::to_string(kThirty) + "-");
  EXPECT_EQ(answers[1].status, 206);
  // The first answer stopped after kThirty bytes and the second began at that offset, so the two
  // add up to exactly one body. A restart from 0 would give kSize + kThirty.
  EXPECT_EQ(server.bytesSent(), kSize) << "every byte sent once";
  ASSERT_GT(watch.progress.size(), reportsBeforeResume);
  EXPECT_GE(watch.progress[reportsBeforeResume], 0.3) << "progress goes on from 30 %, not from 0";
}

// A running download's progress reaches the store a quarter of a second after a report, with
// the state of that moment; the end of the transfer writes the record at once, and a write
// still waiting then changes nothing.
TEST_F(TransferControlTest, EveryBlockReachesTheStoreWithTheLatestPercent) {
  RangeServer server(makeBody(kSize));
  server.holdAt(kThirty);
  auto record = newRecord("P205", server.url());
  Watch watch;
  watch.attach(record);
  startAndWaitHeld(server, record, kThirty);
  ASSERT_TRUE(runUntil([&] { return record->percent() >= 0.299f; }));
  const std::string file = *record->filePath();
  auto stored = [&] { return storedRecord(file); };
  ASSERT_TRUE(stored());
  EXPECT_NEAR(stored()->percent(), record->percent(), 1e-6) << "the latest percent (stored to six places)";
  EXPECT_EQ(stored()->downStatus(), DownLoadInfo::kStatusDownloading);

  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }));
  EXPECT_EQ(watch.finishes, 1);
  // The store is read with no further wait, so the finished state must already be written when the
  // Watch sees the end.
  EXPECT_EQ(stored()->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_FLOAT_EQ(stored()->percent(), 1.0f);
}

TEST_F(TransferControlTest, LeavingTheWlanPausesEveryTransferAndComingBackRestartsNone) {
  struct Case {
    int status;
    bool pauses;
  };
  for (const Case c : {Case{3, true}, Case{1, true}, Case{4, true}, Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE("network status " + std::to_string(c.status));
    RangeServer server(makeBody(kSize));
    server.holdAt(200000);
    // The status is part of both names, for example N3a and N3b, so no round meets the files or
    // records of another.
    std::string a = "N" + std::to_string(c.status) + "a", b = "N" + std::to_string(c.status) + "b";
    auto first = newRecord(a, server.url());
    auto second = newRecord(b, server.url());
    ASSERT_TRUE(manager()->startDownload(first));
    startAndWaitHeld(server, second, 200000, 2);

    // The states are checked right after the post with no turn of the run loop, so the manager has
    // to react within the notification call.
    fnd::NotificationCenter::defaultCenter().post(DownLoadManager::kNetworkChangedNotification, c.status);
    int expected = c.pauses ? DownLoadInfo::kStatusPaused : DownLoadInfo::kStatusDownloading;
    EXPECT_EQ(first->downStatus(), expected);
    EXPECT_EQ(second->downStatus(), expected);
    EXPECT_EQ(first->dopration() == nullptr, c.pauses);

    if (c.pauses) {
      fnd::NotificationCenter::defaultCenter().post(DownLoadManager::kNetworkChangedNotification, 2);
      EXPECT_EQ(first->downStatus(), DownLoadInfo::kStatusPaused) << "back on the WLAN nothing restarts";
      EXPECT_EQ(second->downStatus(), DownLoadInfo::kStatusPaused);
    }
    server.abortHeld();
    fnd::RunLoop::main().runFor(0.1);
    // Still the two first requests: neither the return to status 2 nor the dropped connections led
    // to another one.
    EXPECT_EQ(server.answers().size(), 2u);
    manager()->cancelAllDonloads();
  }
}

TEST_F(TransferControlTest, ClearingTheTemporaryFolderWhilePausedStartsOverWithoutRange) {
  RangeServer server(makeBody(kSize));
  server.holdAt(kThirty);
  auto record = newRecord("P210", server.url());
  Watch watch;
  watch.attach(record);
  startAndWaitHeld(server, record, kThirty);
  manager()->pauseDownload(record);
  server.abortHeld();

  EXPECT_TRUE(DownLoadManager::removeAllMediaCache());
  EXPECT_FALSE(fs::exists(*record->cachePath()));
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused) << "the records are not touched";
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }));

  EXPECT_EQ(watch.finishes, 1);
  auto answers = server.answers();
  ASSERT_EQ(answers.size(), 2u);
  // With the temporary file gone there is nothing to continue from. A request from kThirty onward
  // would leave the finished file without its first kThirty bytes.
  EXPECT_EQ(answers[1].range, "");
  EXPECT_TRUE(readAll(*record->filePath()) == server.body());
}

TEST_F(TransferControlTest, AFailedTransferStaysListedAndStoredAndCanStartAgain) {
  RangeServer server(makeBody(kSize));
  server.setStatus(404);
  auto record = newRecord("P220", server.url());
  Watch watch;
  watch.attach(record);
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }));

  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(watch.failures[0].code, 404);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_EQ(manager()->downloadList().size(), 1u);
  EXPECT_EQ(storedRecord(*record->filePath())->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_FALSE(fs::exists(*record->cachePath())) << "the error page is not kept as the programme";

  // After a restart the record is back as paused, and it downloads when started.
  auto restarted = restartManager();
  ASSERT_EQ(restarted->downloadList().size(), 1u);
  // This record comes from the new manager's list, so it needs a Watch of its own; the first one
  // is attached to the earlier record.
  auto again = restarted->downloadList()[0];
  EXPECT_EQ(again->downStatus(), DownLoadInfo::kStatusPaused);
  server.setStatus(std::nullopt);
  Watch second;
  second.attach(again);
  ASSERT_TRUE(restarted->startDownload(again));
  ASSERT_TRUE(runUntil([&] { return second.ended(); }));
  EXPECT_EQ(second.finishes, 1);
  EXPECT_TRUE(readAll(finishedPath("P220")) == server.body());
}

TEST_F(TransferControlTest, TheCoverIsFetchedWithAPlainGetAndUsedOnceItIsThere) {
  RangeServer video(makeBody(kSize));
  video.holdAt(1000);
  RangeServer cover(makeBody(5000, 99));
  auto record = newRecord("P230", video.url());
  record->setPic_url(cover.url("/covers/p230.png?w=120"));
  const fs::path coverFile = DownLoadManager::downPicDirectory() / "P230.png";

  startAndWaitHeld(video, record, 1000);
  ASSERT_TRUE(runUntil([&] { return sizeOf(coverFile) == 5000; }));
  EXPECT_TRUE(readAll(coverFile) == cover.body());
  ASSERT_EQ(cover.answers().size(), 1u);
  EXPECT_EQ(cover.answers()[0].target, "/covers/p230.png?w=120") << "nothing added to an outside address";

  manager()->pauseDownload(record);
  video.abortHeld();
  ASSERT_TRUE(manager()->startDownload(record));
  EXPECT_EQ(*record->pic_url(), coverFile.string());
  // The second start uses the picture already on disk: the record's address is now the local path,
  // and the cover server still counts one request.
  EXPECT_EQ(cover.answers().size(), 1u);
  manager()->pauseDownload(record);
}

}  // namespace
}  // namespace dl_test
