// Content ids and paths that would reach outside the download folders.
#include <gtest/gtest.h>

#include <fstream>

#include "src/datacenter/DataCenter.hpp"
#include "tests/src/download/DownloadTest.hpp"
#include "tests/src/download/RangeServer.hpp"

namespace dl_test {
namespace {

// Every regular file of the home outside the download folders, but the store and the settings.
std::vector<fs::path> strayFiles(const fs::path& home) {
  std::vector<fs::path> stray;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& p = entry.path();
    // The store and its journal files ("zevofull.sqlite-wal", "-shm").
    if (p.filename().string().starts_with("zevofull.sqlite") || p.parent_path().filename() == "Preferences")
      continue;
    stray.push_back(p);
  }
  return stray;
}

using HostileNamesTest = DownloadTest;

TEST_F(HostileNamesTest, ContentIdsThatWouldLeaveTheFoldersAreRefused) {
  RangeServer server(makeBody(4096));
  for (const std::string id : {"../evil", "a/b", "..", ".", "", "a b", "id;rm", "节目", "P1\n", "%2e%2e"}) {
    SCOPED_TRACE("content id \"" + id + "\"");
    auto record = newRecord(id, server.url());
    record->setPic_url(server.url("/cover.png"));
    Watch watch;
    watch.attach(record);
    EXPECT_FALSE(manager()->startDownload(record));
    ASSERT_EQ(watch.failures.size(), 1u);
    EXPECT_EQ(watch.failures[0].code, DownLoadManager::kInvalidContentID);
    EXPECT_EQ(watch.failures[0].localizedDescription, "无效的内容编号");
    EXPECT_EQ(record->downStatus(), DownLoadInfo::kStatusNew);
  }
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_TRUE(manager()->downloadList().empty());
  EXPECT_TRUE(storedRecords().empty());
  EXPECT_TRUE(server.answers().empty());
  EXPECT_TRUE(strayFiles(home()).empty());
}

TEST_F(HostileNamesTest, FileNamesOutsideTheirFolderAreRefused) {
  RangeServer server(makeBody(4096));
  const std::string root = DownLoadManager::rootDirectory().string();
  struct Case {
    std::string filePath, cachePath;
  };
  const Case cases[] = {
      {"../../P1zove.3gp", "P1.temp"},
      {"sub/P1zove.3gp", "P1.temp"},
      {"/tmp/P1zove.3gp", "P1.temp"},
      {root + "/../P1zove.3gp", "P1.temp"},
      {root + "/", "P1.temp"},
      {"P1zove.3gp", "../P1.temp"},
      {"P1zove.3gp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filePath + " | " + c.cachePath);
    auto record = newRecord("P1", server.url());
    record->setFilePath(c.filePath);
    record->setCachePath(c.cachePath);
    Watch watch;
    watch.attach(record);
    EXPECT_FALSE(manager()->startDownload(record));
    ASSERT_EQ(watch.failures.size(), 1u);
    EXPECT_EQ(watch.failures[0].code, DownLoadManager::kInvalidPath);
  }
  fnd::RunLoop::main().runFor(0.1);
  EXPECT_TRUE(storedRecords().empty());
  EXPECT_TRUE(server.answers().empty());
  EXPECT_TRUE(strayFiles(home()).empty());
}

TEST_F(HostileNamesTest, DeletingNeverRemovesAFileOutsideTheFolders) {
  const fs::path keep = home() / "Documents" / "keep.txt";
  std::ofstream(keep) << "mine";
  // A stored row that points outside, as a damaged or forged store could hold.
  auto forged = newRecord("P2", "http://127.0.0.1:9/x");
  forged->setFilePath(keep.string());
  forged->setCachePath(
      (DownLoadManager::rootCacheDirectory() / ".." / ".." / ".." / "Documents" / "keep.txt").string());
  ASSERT_TRUE(DataCenter::sharedDataCenter().addDownLoaderwithMedia(forged, nullptr, nullptr));
  auto listed = restartManager()->downloadList();
  ASSERT_EQ(listed.size(), 1u);

  std::vector<ServiceError> failures;
  manager()->deleteDownLoadItem(listed[0], nullptr, [&](const ServiceError& e) { failures.push_back(e); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].code, DownLoadManager::kInvalidPath);
  EXPECT_TRUE(fs::exists(keep));

  manager()->removeAllDownLoadInfo();
  EXPECT_TRUE(fs::exists(keep));
  EXPECT_TRUE(storedRecords().empty());
}

}  // namespace
}  // namespace dl_test
