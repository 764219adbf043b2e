// Downloads from the loopback stand-in service: a programme to its end, one whose connection
// the service drops midway, and one whose file the service replaces meanwhile.
#include <gtest/gtest.h>

#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace dl_test {
namespace {

constexpr const char* kVideoPath = "/media/prog100.3gp";

class StandinDownloadTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    data = zt::makeTempDir("standin-data");
    server = std::make_unique<standin::StandinServer>(standin::Settings{"test-app", "t0p-s3cret", "|"}, data);
    auto started = server->start(0);
    ASSERT_TRUE(started) << started.error().message;
    // 786432 bytes, well past the 300000 at which the tests below drop the connection.
    body = makeBody(768 * 1024);
    server->addGeneratedFile(kVideoPath, body);
  }
  void TearDown() override {
    // The download side goes first, while the service can still answer; the data folder goes once
    // the service has stopped.
    DownloadTest::TearDown();
    server->stop();
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  fs::path data;
  std::unique_ptr<standin::StandinServer> server;
  std::string body;
};

TEST_F(StandinDownloadTest, ADownloadIsFinishedOnceItsFileIsInPlace) {
  auto record = newRecord("P100", server->baseUrl() + kVideoPath);
  Watch watch;
  watch.attach(record);
  int notifications = 0;
  // Taken inside the observer because a check after the run would also pass if the notification
  // came before the move.
  bool fileInPlaceWhenPosted = false;
  std::string postedId;
  fnd::ObserverBag observers;
  observers.add(DownLoadManager::kStatusChangedNotification, [&](const fnd::Notification& n) {
    ++notifications;
    postedId = std::any_cast<std::string>(n.object);
    fileInPlaceWhenPosted = fs::exists(finishedPath("P100")) && !fs::exists(temporaryPath("P100"));
  });

  ASSERT_TRUE(manager()->startDownload(record));
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusDownloading);
  EXPECT_EQ(*record->filePath(), finishedPath("P100").string());
  EXPECT_EQ(*record->cachePath(), temporaryPath("P100").string());
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 10));

  EXPECT_EQ(watch.finishes, 1);
  EXPECT_TRUE(watch.failures.empty());
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_FLOAT_EQ(record->percent(), 1.0f);
  // The float holds 786432 exactly, as it does every whole number up to 16777216.
  EXPECT_FLOAT_EQ(record->total(), static_cast<float>(body.size()));
  EXPECT_TRUE(readAll(finishedPath("P100")) == body);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(postedId, "P100");
  EXPECT_TRUE(fileInPlaceWhenPosted);
  ASSERT_FALSE(watch.progress.empty());
  // Steps of at least 0.001 mean some 787 bytes between two reports of this file, so small reads
  // do not each cause one. The check also proves that progress never goes back.
  for (std::size_t i = 1; i < watch.progress.size(); ++i)
    EXPECT_GE(watch.progress[i] - watch.progress[i - 1], 0.001);
  // Read back from the store, since the record in memory could be right without having been saved.
  auto stored = storedRecord(finishedPath("P100").string());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_EQ(stored->name(), "节目 P100");
  EXPECT_EQ(manager()->isIndownLoadListById(std::string("P100")), DownLoadInfo::kStatusFinished);
}

TEST_F(StandinDownloadTest, AConnectionDroppedMidwayIsResumedFromTheTemporaryFile) {
  // The resumed transfer still needs 486432 bytes, more than the fault lets through, so the finish
  // below also depends on the fault hitting the first answer alone.
  server->faults().add(standin::Fault{.file = kVideoPath, .closeAfterBytes = 300000});
  auto record = newRecord("P101", server->baseUrl() + kVideoPath);
  Watch watch;
  watch.attach(record);

  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 10));
  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_EQ(manager()->isIndownLoadListById(std::string("P101")), DownLoadInfo::kStatusFailed)
      << "a failed download stays listed, as the store keeps it";
  EXPECT_EQ(storedRecord(*record->filePath())->downStatus(), DownLoadInfo::kStatusFailed);
  // The bytes received before the drop must stay on disk: their count is where the next request
  // starts.
  EXPECT_EQ(sizeOf(temporaryPath("P101")), 300000u);

  ASSERT_TRUE(manager()->startDownload(record)) << "a failed download starts again";
  ASSERT_TRUE(record->dopration());
  // Checked before the run loop turns again, so this is the start chosen from the temporary file,
  // not one corrected after a reply.
  EXPECT_EQ(record->dopration()->requestedStart(), 300000u);
  ASSERT_TRUE(runUntil([&] { return watch.finishes == 1; }, 10));
  EXPECT_TRUE(readAll(finishedPath("P101")) == body);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
}

TEST_F(StandinDownloadTest, AFileReplacedOnTheServiceBeforeTheResumeComesWhole) {
  server->faults().add(standin::Fault{.file = kVideoPath, .closeAfterBytes = 300000});
  auto record = newRecord("P102", server->baseUrl() + kVideoPath);
  Watch watch;
  watch.attach(record);
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 10));
  ASSERT_EQ(sizeOf(temporaryPath("P102")), 300000u);

  // Length and content both differ from the first file. Length alone would prove nothing: 300000
  // old bytes plus the 621600 after them in the new file also make 921600, so the whole content is
  // compared below.
  const std::string replaced = makeBody(900 * 1024, 8);
  server->addGeneratedFile(kVideoPath, replaced);
  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(record->dopration());
  // This header lets the service see that the kept bytes belong to another version and send the
  // whole file instead of the rest.
  EXPECT_EQ(record->dopration()->headers().count("If-Range"), 1u);
  ASSERT_TRUE(runUntil([&] { return watch.finishes == 1; }, 10));
  EXPECT_TRUE(readAll(finishedPath("P102")) == replaced) << "not the old start spliced to the new rest";
}

// Each answer arrives complete and under a .3gp path, so the transfer itself succeeds and it is
// the content that has to fail the download. The outcome is the save error, not a network one.
TEST_F(StandinDownloadTest, AnAnswerThatIsNoMediaFileFailsTheDownloadWithTheFileError) {
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"playlist naming a local file", "#EXTM3U\n/etc/passwd\n"},
      {"HLS playlist", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nhttp://127.0.0.1:1/a.ts\n"},
      {"edit list", "# mpv EDL v0\n/etc/passwd\n"},
      {"web page", "<html><body>" + std::string(4000, 'x') + "</body></html>"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ids run from P110 to P113. Failed downloads stay listed, so each case needs its own id and
    // path to start from nothing.
    const std::string id = "P11" + std::to_string(n++);
    const std::string path = "/media/" + id + ".3gp";
    server->addGeneratedFile(path, c.body);
    int notifications = 0;
    // Lives for one round, like the counter its callback refers to.
    fnd::ObserverBag observers;
    observers.add(DownLoadManager::kStatusChangedNotification, [&](const fnd::Notification&) { ++notifications; });
    auto record = newRecord(id, server->baseUrl() + path);
    Watch watch;
    watch.attach(record);
    ASSERT_TRUE(manager()->startDownload(record));
    ASSERT_TRUE(runUntil([&] { return watch.ended(); }, 10));
    EXPECT_EQ(watch.finishes, 0);
    ASSERT_EQ(watch.failures.size(), 1u);
    EXPECT_EQ(watch.failures[0].localizedDescription, "保存文件失败");
    EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFailed);
    EXPECT_EQ(manager()->isIndownLoadListById(id), DownLoadInfo::kStatusFailed);
    EXPECT_EQ(storedRecord(*record->filePath())->downStatus(), DownLoadInfo::kStatusFailed);
    EXPECT_FALSE(fs::exists(finishedPath(id)));
    // Unlike after a dropped connection, the bytes are not kept: a resume would only add to
    // content already refused.
    EXPECT_FALSE(fs::exists(temporaryPath(id))) << "a retry starts from the first byte";
    EXPECT_EQ(notifications, 0);
  }
}

}  // namespace
}  // namespace dl_test
