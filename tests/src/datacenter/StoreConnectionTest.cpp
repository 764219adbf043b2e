// The download store's connections: two stores on one database, a home switched under an open
// store, the database file removed or replaced under it, and stores made and dropped many times.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

// Builds a record whose paths derive from the id: "S1" gives /downloads/S1zove.3gp. fetchFrom
// builds the same path to look it up, so the two must change together.
std::shared_ptr<DownLoadInfo> storeRecord(const std::string& id, int status, float percent) {
  auto r = std::make_shared<DownLoadInfo>();
  r->setContentID(id);
  r->setName("节目 " + id);
  r->setFilePath("/downloads/" + id + "zove.3gp");
  r->setCachePath("/caches/" + id + ".temp");
  r->setDownStatus(status);
  r->setPercent(percent);
  return r;
}

// Looks a record up by its file path and returns null when there is none. The local is read right
// after the call, so this relies on the block running before the fetch returns.
std::shared_ptr<DownLoadInfo> fetchFrom(DataCenterLocalStorage& store, const std::string& id) {
  std::shared_ptr<DownLoadInfo> found;
  store.fetchDownLoadItemFromDBByFilePath(
      "/downloads/" + id + "zove.3gp", [&](const auto& r) { found = r; }, nullptr);
  return found;
}

// Counts the records of page 0 alone, which is enough here because the tests that use it expect no
// more than two rows.
std::size_t rowsIn(DataCenterLocalStorage& store) {
  std::size_t rows = 0;
  store.getDownLoadersForPage(
      0, [&](const auto& records) { rows = records.size(); }, nullptr);
  return rows;
}

// Includes the descriptor that the directory iterator itself holds. That one is in every count, so
// compare two counts rather than reading one as exact.
std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The open descriptors of this process that name a file under `folder`.
std::size_t descriptorsUnder(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    // A listed descriptor may be closed before its link is read, the iterator's own included; the
    // error code turns that into a skipped entry instead of an exception.
    std::error_code ec;
    auto target = fs::read_symlink(entry.path(), ec).string();
    if (!ec && target.rfind(folder.string(), 0) == 0) ++count;
  }
  return count;
}

using StoreConnectionTest = zt::AppTest;

TEST_F(StoreConnectionTest, TwoStoresOnOneDatabaseSeeEachOthersChanges) {
  DataCenterLocalStorage first, second;
  ASSERT_TRUE(first.addDownLoaderwithMedia(storeRecord("S1", DownLoadInfo::kStatusDownloading, 0.1f), nullptr,
                                           nullptr));
  for (int step = 1; step <= 20; ++step) {
    // The roles swap at each step: the first store writes at step 1 and the second at step 2, so
    // both must notice a change made elsewhere after having written themselves.
    auto& writer = step % 2 ? first : second;
    auto& reader = step % 2 ? second : first;
    // Rises by 0.05 a step, so a value left over from the step before cannot pass for the new one.
    const float percent = step / 20.0f;
    ASSERT_TRUE(writer.updateDownLoaderwithMedia(storeRecord("S1", DownLoadInfo::kStatusDownloading, percent),
                                                 nullptr, nullptr));
    auto seen = fetchFrom(reader, "S1");
    ASSERT_TRUE(seen);
    EXPECT_FLOAT_EQ(seen->percent(), percent) << "the other store sees each write at once";
  }
  EXPECT_TRUE(
      second.addDownLoaderwithMedia(storeRecord("S2", DownLoadInfo::kStatusNew, 0), nullptr, nullptr));
  EXPECT_EQ(rowsIn(first), 2u);
}

TEST_F(StoreConnectionTest, AStoreFollowsTheHomeAndLetsTheOldOneGo) {
  DataCenterLocalStorage store;
  ASSERT_TRUE(
      store.addDownLoaderwithMedia(storeRecord("H1", DownLoadInfo::kStatusPaused, 0.4f), nullptr, nullptr));
  const fs::path firstHome = home();
  // Shows that the count finds the open store; otherwise the zero expected further down would
  // prove nothing.
  EXPECT_GT(descriptorsUnder(firstHome), 0u);

  const fs::path otherHome = zt::makeTempDir("zevo-other-home");
  // The store object stays the same and is not told of the switch; it has to notice it at its next
  // call.
  fnd::AppHome::setUp(otherHome, bundle());
  EXPECT_FALSE(fetchFrom(store, "H1")) << "the other home has its own store";
  ASSERT_TRUE(
      store.addDownLoaderwithMedia(storeRecord("H2", DownLoadInfo::kStatusPaused, 0.6f), nullptr, nullptr));
  EXPECT_EQ(descriptorsUnder(firstHome), 0u) << "nothing of the first home's store stays open";

  fnd::AppHome::setUp(firstHome, bundle());
  // The row was kept in the first home's file, so coming back finds it with its 0.4, and H2 stays
  // behind in the other home.
  auto back = fetchFrom(store, "H1");
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->percent(), 0.4f);
  EXPECT_FALSE(fetchFrom(store, "H2"));
  std::error_code ec;
  fs::remove_all(otherHome, ec);
}

// The journal beside the database is the open file's: a file put in its place (or a fresh copy
// after it was removed) starts from its own rows, with none of the old file's changes read into
// it; a second store that finds the file changed later keeps the changes the first made since.
TEST_F(StoreConnectionTest, ADatabaseRemovedOrReplacedUnderOpenStoresTakesNoneOfTheOldChanges) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced by a fresh copy" : "removed");
    fnd::AppHome::setUp(zt::makeTempDir("zevo-replaced-home"), bundle());
    auto first = std::make_unique<DataCenterLocalStorage>();
    auto second = std::make_unique<DataCenterLocalStorage>();
    ASSERT_TRUE(first->addDownLoaderwithMedia(storeRecord("R1", DownLoadInfo::kStatusDownloading, 0.3f),
                                              nullptr, nullptr));
    // Makes the second store open the old file as well, so that both hold it when it is taken
    // away.
    ASSERT_TRUE(fetchFrom(*second, "R1"));
    const fs::path db = DataCenterLocalStorage::databasePath();
    if (replaced) {
      fs::path fresh = db;
      fresh += ".fresh";
      fs::copy_file(fnd::AppHome::bundleResource(DataCenterLocalStorage::kDatabaseName), fresh);
      // The copy is completed under another name first, so the rename puts a whole database at the
      // path in one step while the stores still hold the old file.
      fs::rename(fresh, db);
    } else {
      // Removes just the name: on Linux the open stores keep the old file, and its rows, until
      // they open the path again.
      fs::remove(db);
    }
    EXPECT_FALSE(fetchFrom(*first, "R1")) << "a row of the old file only";
    EXPECT_TRUE(first->addDownLoaderwithMedia(storeRecord("R2", DownLoadInfo::kStatusDownloading, 0.5f),
                                              nullptr, nullptr));
    EXPECT_FALSE(fetchFrom(*second, "R1"));
    EXPECT_TRUE(fetchFrom(*second, "R2")) << "the change made since on the file now there";
    EXPECT_EQ(rowsIn(*second), 1u);

    // Both stores are dropped first, so that what the later one reads comes from the files they
    // left and not from a live connection.
    first.reset();
    second.reset();
    DataCenterLocalStorage later;
    EXPECT_EQ(rowsIn(later), 1u);
    EXPECT_FALSE(fetchFrom(later, "R1"));
    EXPECT_TRUE(fetchFrom(later, "R2"));
    // Opened past the store's own code. SQLite answers "ok" when it finds no damage, such as would
    // come from an old journal applied to the new file.
    SQLite::Database check(db, SQLite::OPEN_READONLY);
    EXPECT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
  }
}

TEST_F(StoreConnectionTest, StoresMadeAndDroppedManyTimesKeepNoDescriptor) {
  {
    // Uses up what is opened once per process before the count is taken, and leaves the F0 row
    // that the loop looks for.
    DataCenterLocalStorage warm;
    ASSERT_TRUE(
        warm.addDownLoaderwithMedia(storeRecord("F0", DownLoadInfo::kStatusNew, 0), nullptr, nullptr));
  }
  const std::size_t before = openDescriptors();
  // Stays open on the same database while the others come and go, and must still be able to write
  // after each of them is dropped.
  DataCenterLocalStorage lasting;
  for (int i = 0; i < 200; ++i) {
    DataCenterLocalStorage store;
    // There are seven ids, so i = 7 is F0 again: adding a record that is already there must
    // succeed too.
    auto r = storeRecord("F" + std::to_string(i % 7), DownLoadInfo::kStatusDownloading, i / 200.0f);
    ASSERT_TRUE(store.addDownLoaderwithMedia(r, nullptr, nullptr));
    ASSERT_TRUE(store.updateDownLoaderwithMedia(r, nullptr, nullptr));
    ASSERT_TRUE(lasting.updateDownLoaderwithMedia(r, nullptr, nullptr));
    ASSERT_TRUE(fetchFrom(store, "F0"));
    // Called on a store already in use, where it must leave the existing rows in place.
    store.createDB();
    ASSERT_TRUE(fetchFrom(store, "F0"));
  }
  // The lasting store was opened after the first count, so a few more descriptors are expected;
  // even one lost per pass would add 200.
  EXPECT_LE(openDescriptors(), before + 6);
}

}  // namespace
