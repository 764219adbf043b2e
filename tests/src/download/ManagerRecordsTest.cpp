// The manager's list, its store and its folders: starting, restarting, finishing, deleting.
#include <gtest/gtest.h>

#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadModel.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

namespace dl_test {
namespace {

// A record as the store would give it back: absolute paths in the download folders.
std::shared_ptr<DownLoadInfo> placedRecord(const std::string& id, int status) {
  auto record = DownloadTest::newRecord(id, "http://127.0.0.1:9/" + id);
  record->setFilePath(DownloadTest::finishedPath(id).string());
  record->setCachePath(DownloadTest::temporaryPath(id).string());
  record->setDownStatus(status);
  return record;
}

using ManagerRecordsTest = DownloadTest;

TEST_F(ManagerRecordsTest, ANewManagerMakesItsFoldersAndListsEveryStoredRecord) {
  manager();
  for (const auto& folder : {DownLoadManager::rootDirectory(), DownLoadManager::rootCacheDirectory(),
                             DownLoadManager::downPicDirectory()}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  EXPECT_EQ(DownLoadManager::rootDirectory(), home() / "Documents" / "DOWNLAODPATH");
  EXPECT_EQ(DownLoadManager::rootCacheDirectory(), home() / "Library" / "Caches" / "DOWNLAODCACHEPATH");

  for (int i = 0; i < 45; ++i) {
    int status = i % 5 == 0 ? DownLoadInfo::kStatusFinished : i % 5;  // 2, 1, 2, 3, 4, ...
    ASSERT_TRUE(DataCenter::sharedDataCenter().addDownLoaderwithMedia(
        placedRecord("R" + std::to_string(i), status), nullptr, nullptr));
  }
  auto restarted = restartManager();
  const auto& list = restarted->downloadList();
  ASSERT_EQ(list.size(), 45u) << "every record, not only the first page";
  for (int i = 0; i < 45; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(*list[i]->contentID(), "R" + std::to_string(i)) << "in store order";
    int stored = i % 5 == 0 ? DownLoadInfo::kStatusFinished : i % 5;
    EXPECT_EQ(list[i]->downStatus(), stored == DownLoadInfo::kStatusFinished ? DownLoadInfo::kStatusFinished
                                                                             : DownLoadInfo::kStatusPaused);
  }
  EXPECT_TRUE(restarted->needUpDateStatus());
  EXPECT_EQ(restarted->isIndownLoadListById(std::string("R0")), DownLoadInfo::kStatusFinished);
  EXPECT_EQ(restarted->isIndownLoadListById(std::string("R1")), DownLoadInfo::kStatusPaused);
  EXPECT_EQ(restarted->isIndownLoadListById(std::string("nobody")), 0);
}

TEST_F(ManagerRecordsTest, StartingWhenTheFinishedFileIsThereFinishesAtOnce) {
  writeFile(finishedPath("P300"), "whole programme");
  auto record = newRecord("P300", "http://127.0.0.1:9/never-asked");
  Watch watch;
  watch.attach(record);

  EXPECT_TRUE(manager()->startDownload(record));
  EXPECT_EQ(watch.finishes, 1);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_FLOAT_EQ(record->percent(), 1.0f);
  EXPECT_FALSE(record->dopration());
  EXPECT_EQ(storedRecord(finishedPath("P300").string())->downStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_FALSE(manager()->needUpDateStatus());
}

TEST_F(ManagerRecordsTest, WhatStartingAgainDoes) {
  RangeServer server(makeBody(64 * 1024));
  server.holdAt(1000);
  auto running = newRecord("P310", server.url());
  ASSERT_TRUE(manager()->startDownload(running));
  ASSERT_TRUE(server.waitHeld(1));

  // The same programme as a second record: the HUD, and nothing stored.
  auto twin = newRecord("P310", server.url());
  EXPECT_FALSE(manager()->startDownload(twin));
  auto hud = ui::ProgressHUD::HUDForView(window());
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->labelText(), "已经在下载列表中");
  EXPECT_EQ(hud->mode(), ui::ProgressHUD::Mode::Text);
  EXPECT_EQ(storedRecords().size(), 1u);
  EXPECT_EQ(manager()->downloadList().size(), 1u);

  // A record running or finished is left as it is.
  auto operation = running->dopration();
  EXPECT_FALSE(manager()->startDownload(running));
  EXPECT_EQ(running->dopration(), operation);
  auto finished = placedRecord("P311", DownLoadInfo::kStatusFinished);
  EXPECT_FALSE(manager()->startDownload(finished));
  EXPECT_EQ(manager()->isIndownLoadListById(std::string("P311")), 0);

  server.abortHeld();
  manager()->cancelDownload(running);
  EXPECT_EQ(running->downStatus(), DownLoadInfo::kStatusFailed);
}

TEST_F(ManagerRecordsTest, AFileSystemFailureAtTheFinishIsAFailureOfThatDownload) {
  RangeServer server(makeBody(64 * 1024));
  server.holdAt(1000);
  auto record = newRecord("P320", server.url());
  Watch watch;
  watch.attach(record);
  int notifications = 0;
  fnd::ObserverBag observers;
  observers.add(DownLoadManager::kStatusChangedNotification,
                [&](const fnd::Notification&) { ++notifications; });

  ASSERT_TRUE(manager()->startDownload(record));
  ASSERT_TRUE(server.waitHeld(1));
  // While the transfer runs, the downloads folder gives way to a file: the move must fail.
  fs::remove_all(DownLoadManager::rootDirectory());
  writeFile(DownLoadManager::rootDirectory(), "not a folder");
  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return watch.ended(); }));

  EXPECT_EQ(watch.finishes, 0);
  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(watch.failures[0].code, DownLoadManager::kSaveFailed);
  EXPECT_EQ(watch.failures[0].localizedDescription, "保存文件失败");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_EQ(storedRecord(*record->filePath())->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_TRUE(readAll(*record->cachePath()) == server.body()) << "the received file is kept";
}

TEST_F(ManagerRecordsTest, DeletingADownload) {
  struct Case {
    const char* name;
    bool deleteAStoredCopy;   // the record given is a copy read from the store, not the listed one
    bool temporaryIsAFolder;  // its temporary file cannot be removed
    int finishes, failures;
    bool listedAfter, storedAfter;
  };
  const Case cases[] = {
      {"the listed record", false, false, 1, 0, false, false},
      {"a copy from the store", true, false, 1, 0, false, false},
      {"a file that stays", false, true, 0, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = placedRecord("P330", DownLoadInfo::kStatusPaused);
    ASSERT_TRUE(manager()->addDownloadList(record));
    writeFile(finishedPath("P330"), "done");
    if (c.temporaryIsAFolder) {
      writeFile(temporaryPath("P330") / "blocker", "x");
    } else {
      writeFile(temporaryPath("P330"), "part");
    }
    auto given = record;
    if (c.deleteAStoredCopy)
      manager()->fetchDownLoadItemByFilePath(*record->filePath(), [&](auto r) { given = r; });
    ASSERT_TRUE(given);

    int finishes = 0;
    std::vector<ServiceError> failures;
    manager()->deleteDownLoadItem(
        given, [&] { ++finishes; }, [&](const ServiceError& e) { failures.push_back(e); });

    EXPECT_EQ(finishes, c.finishes);
    ASSERT_EQ(static_cast<int>(failures.size()), c.failures);
    if (c.failures) {
      EXPECT_EQ(failures[0].code, -3);
    }
    EXPECT_EQ(manager()->isIndownLoadListById(std::string("P330")) != 0, c.listedAfter);
    EXPECT_EQ(storedRecord(*record->filePath()) != nullptr, c.storedAfter);
    if (!c.failures) {
      EXPECT_FALSE(fs::exists(finishedPath("P330")));
      EXPECT_FALSE(fs::exists(temporaryPath("P330")));
    }
    fs::remove_all(temporaryPath("P330"));
    manager()->removeAllDownLoadInfo();
  }
}

TEST_F(ManagerRecordsTest, RemovingEverythingKeepsOnlyTheCovers) {
  for (const std::string id : {"P340", "P341"}) {
    ASSERT_TRUE(manager()->addDownloadList(placedRecord(id, DownLoadInfo::kStatusPaused)));
    writeFile(finishedPath(id), "done");
    writeFile(temporaryPath(id), "part");
    writeFile(DownLoadManager::downPicDirectory() / (id + ".png"), "cover");
  }
  manager()->removeAllDownLoadInfo();

  EXPECT_TRUE(manager()->downloadList().empty());
  EXPECT_TRUE(storedRecords().empty());
  EXPECT_TRUE(fs::is_empty(DownLoadManager::rootDirectory()));
  EXPECT_TRUE(fs::is_empty(DownLoadManager::rootCacheDirectory()));
  EXPECT_TRUE(fs::exists(DownLoadManager::downPicDirectory() / "P340.png"));
  EXPECT_FALSE(manager()->needUpDateStatus());
}

TEST_F(ManagerRecordsTest, TheFacadeStoresEachRecordOfAListWithTheSameBlocks) {
  DownLoadModel model;
  std::vector<std::shared_ptr<DownLoadInfo>> records;
  for (const std::string id : {"P350", "P351", "P352"}) {
    auto record = placedRecord(id, DownLoadInfo::kStatusPaused);
    ASSERT_TRUE(model.addDownLoadItemToDBWith(record, nullptr, nullptr));
    record->setPercent(0.5f);
    records.push_back(record);
  }
  records.insert(records.begin() + 1, nullptr);
  int finishes = 0;
  model.updateDownLoadItems(
      records, [&] { ++finishes; }, nullptr);
  EXPECT_EQ(finishes, 3);
  for (const auto& stored : storedRecords()) EXPECT_FLOAT_EQ(stored->percent(), 0.5f);
}

TEST_F(ManagerRecordsTest, ARecordReadsItsStatusFromItsFiles) {
  auto record = std::make_shared<DownLoadInfo>();
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusNew);
  EXPECT_FLOAT_EQ(record->percent(), 0);
  EXPECT_EQ(record->name(), "");
  EXPECT_EQ(record->contentProvider(), "");
  EXPECT_EQ(record->productID(), "");
  record->readInfoFromDownloadFile();
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusNew);

  record->setFilePath(finishedPath("P360").string());
  record->setCachePath(temporaryPath("P360").string());
  writeFile(temporaryPath("P360"), "part");
  record->readInfoFromDownloadFile();
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusPaused);
  writeFile(finishedPath("P360"), "done");
  record->readInfoFromDownloadFile();
  EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusFinished);
}

}  // namespace
}  // namespace dl_test
