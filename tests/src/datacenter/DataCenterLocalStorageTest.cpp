// The download store on a scratch copy of the prepared database of each test's home.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <regex>

#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::shared_ptr<DownLoadInfo>>;

// Every path and address is derived from the id, so two records made with the same id share a file
// path: record("E2") gets /downloads/E2zove.3gp, the string the tests write out by hand when they
// fetch or delete. Changing the pattern here breaks those literals.
std::shared_ptr<DownLoadInfo> record(const std::string& id, int status = DownLoadInfo::kStatusNew,
                                     float percent = 0) {
  auto r = std::make_shared<DownLoadInfo>();
  r->setContentID(id);
  r->setName("节目 " + id);
  r->setUrl("http://cdn.example/" + id + ".3gp");
  r->setFilePath("/downloads/" + id + "zove.3gp");
  r->setCachePath("/caches/" + id + ".temp");
  r->setDownStatus(status);
  r->setPercent(percent);
  return r;
}

// The suffix is joined to the file name with +=; the / operator would make it a separate component
// below the database file. "-wal" and "-shm" therefore name the journal and shared-memory files
// that SQLite keeps next to its database.
fs::path besideStore(const char* suffix) {
  fs::path path = DataCenterLocalStorage::databasePath();
  path += suffix;
  return path;
}

// While it lives, this thread cannot write the store's files: the folder and files lose their
// write bits, and the thread drops the capability that lets root write them anyway.
class ReadOnlyStore {
 public:
  // The capabilities are saved before they are changed, since the destructor puts back exactly
  // this copy. The header's process id stays zero, which means the calling thread, so other
  // threads keep their rights.
  ReadOnlyStore() {
    // Version 3 of this interface splits the 64 capability bits over two structures, which is why
    // the saved and dropped sets are arrays of two.
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    // Just the effective bit is cleared. The permitted set still holds the capability, and that is
    // what allows the destructor to raise it again.
    dropped[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    ::syscall(SYS_capset, &header_, dropped);
    // The folder comes first in the list and matters as much as the files: without its write bit
    // no journal can be created or deleted there. The error code swallows the failure for a file
    // that does not exist at the moment, such as a journal not yet made.
    for (const auto& path : paths()) {
      std::error_code ec;
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, ec);
    }
  }
  // Giving the write bit back needs ownership of the files, not the dropped capability, so it can
  // come before the capability is restored. The owner's bit is the one added; those of group and
  // others stay removed.
  ~ReadOnlyStore() {
    for (const auto& path : paths()) {
      std::error_code ec;
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    ::syscall(SYS_capset, &header_, saved_);
  }
  // A copy would restore the permissions and capabilities in its own destructor, while the first
  // object still counts on their absence.
  ReadOnlyStore(const ReadOnlyStore&) = delete;
  ReadOnlyStore& operator=(const ReadOnlyStore&) = delete;

 private:
  // The list is built anew on each call from the current database path, so it follows the home of
  // the running test.
  static std::vector<fs::path> paths() {
    return {DataCenterLocalStorage::databasePath().parent_path(), DataCenterLocalStorage::databasePath(),
            besideStore("-wal"), besideStore("-shm")};
  }
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

// While it lives, no file of this process may grow past its size now: the store's journal
// cannot take another change, as on a full disk.
class FullDisk {
 public:
  // The limit is in bytes and applies to the whole process, so other files the test writes in the
  // meantime are held to it too. Writes that stay below it still succeed, which is why the caller
  // passes the journal's present size.
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error that SQLite can report, so this has to precede the lowering of the
    // limit.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Lowering just the soft limit keeps the hard one as it was, and a process without privileges
    // may raise its soft limit back up to that.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the signal handler, so no write can meet the low limit while the
  // default action is in force again.
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_{};
};

class DataCenterLocalStorageTest : public zt::AppTest {
 protected:
  // The base set-up has to run first, because the store's constructor already looks for its
  // database in the test's home.
  void SetUp() override {
    zt::AppTest::SetUp();
    store = std::make_unique<DataCenterLocalStorage>();
  }

  // Returns null when the store does not run its block, which is how the tests see a missing row.
  // It relies on the block running before the call returns, as the result is a local captured by
  // reference.
  std::shared_ptr<DownLoadInfo> fetch(const std::string& filePath) {
    std::shared_ptr<DownLoadInfo> found;
    store->fetchDownLoadItemFromDBByFilePath(
        filePath, [&](const auto& r) { found = r; }, nullptr);
    return found;
  }
  // An empty optional means the block did not run, while an empty list means it ran with no rows.
  // Tests that read past the last page depend on this difference.
  std::optional<Records> page(long number) {
    std::optional<Records> got;
    store->getDownLoadersForPage(
        number, [&](const Records& r) { got = r; }, nullptr);
    return got;
  }
  // Opens a second connection beside the store's, without the create flag, so a missing database
  // throws instead of leaving an empty file behind. The tests use it to set dates back rather than
  // wait for the clock to move on.
  void sql(const std::string& statement) {
    SQLite::Database db(DataCenterLocalStorage::databasePath(), SQLite::OPEN_READWRITE);
    db.exec(statement);
  }

  // Held by pointer so that a test can close the store with reset() or replace it, and see what
  // happens to the files between two lifetimes.
  std::unique_ptr<DataCenterLocalStorage> store;
};

TEST_F(DataCenterLocalStorageTest, ARecordIsStoredWithBoundValuesAndReadBackAsItWas) {
  ASSERT_TRUE(fs::exists(home() / "Documents" / "zevofull.sqlite")) << "copied from the bundle";
  auto r = record("A1", DownLoadInfo::kStatusDownloading, 0.25f);
  // Pasted into the statement text, this name would close its literal and drop the table. It comes
  // back unchanged only if it is bound as a value.
  r->setName("x'); DROP TABLE DownLoadMedia; --");
  r->setContentProvider("CP \"引号\"");
  r->setPath("/clt4/a.json");
  r->setDuration("01:02:03");
  r->setPosition("12");
  r->setProductID("p-1");
  r->setProductname("包月");
  r->setPic_url("http://img.example/a.png");
  int finishes = 0;
  ASSERT_TRUE(store->addDownLoaderwithMedia(
      r, [&] { ++finishes; }, nullptr));
  EXPECT_EQ(finishes, 1);

  auto back = fetch(*r->filePath());
  ASSERT_TRUE(back);
  // The list holds pointers to getters, so one loop compares the same field on both records. A new
  // text field needs just its getter added here.
  for (auto field : {&DownLoadInfo::contentID, &DownLoadInfo::name, &DownLoadInfo::contentProvider,
                     &DownLoadInfo::path, &DownLoadInfo::duration, &DownLoadInfo::position,
                     &DownLoadInfo::productID, &DownLoadInfo::productname, &DownLoadInfo::pic_url}) {
    EXPECT_EQ(((*back).*field)(), ((*r).*field)());
  }
  EXPECT_EQ(back->url(), r->url());
  EXPECT_EQ(back->filePath(), r->filePath());
  EXPECT_EQ(back->cachePath(), r->cachePath());
  EXPECT_FLOAT_EQ(back->percent(), 0.25f);
  EXPECT_EQ(back->downStatus(), DownLoadInfo::kStatusDownloading)
      << "fetch reads the stored status unchanged";
  ASSERT_TRUE(back->createDate());
  // The date comes from the store at the time of writing, so the test checks its shape and not its
  // value.
  EXPECT_TRUE(std::regex_match(*back->createDate(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

  // Only the file path is set, because that is the key by which the row is fetched below.
  auto bare = std::make_shared<DownLoadInfo>();
  bare->setFilePath(std::string("/downloads/bare"));
  ASSERT_TRUE(store->addDownLoaderwithMedia(bare, nullptr, nullptr));
  EXPECT_EQ(fetch("/downloads/bare")->name(), "");
  EXPECT_EQ(fetch("/downloads/bare")->url(), "") << "an absent text is stored empty";
  EXPECT_FALSE(fetch("/downloads/none")) << "no row, no block";
}

TEST_F(DataCenterLocalStorageTest, AddingAStoredFileChangesOnlyProgressStatusAndDate) {
  ASSERT_TRUE(store->addDownLoaderwithMedia(record("B1", DownLoadInfo::kStatusNew, 0.1f), nullptr, nullptr));
  // Stored dates have a resolution of one second, and both additions may fall within the same one.
  // Setting the date far back makes the new stamp visible without waiting.
  sql("update DownLoadMedia set createDate = '2000-01-01 00:00:00'");
  auto again = record("B1", DownLoadInfo::kStatusFailed, 0.5f);
  again->setName("另一个名字");
  again->setUrl("http://elsewhere/");
  ASSERT_TRUE(store->addDownLoaderwithMedia(again, nullptr, nullptr));

  auto back = fetch(*again->filePath());
  EXPECT_EQ(back->name(), "节目 B1");
  EXPECT_EQ(back->url(), "http://cdn.example/B1.3gp");
  EXPECT_FLOAT_EQ(back->percent(), 0.5f);
  EXPECT_EQ(back->downStatus(), DownLoadInfo::kStatusFailed);
  EXPECT_NE(back->createDate(), "2000-01-01 00:00:00");
  // The second addition has the same file path, so it has to change the existing row and not
  // insert another.
  EXPECT_EQ(page(0)->size(), 1u);
}

// With 45 records, page 0 holds C0 to C39, page 1 holds C40 to C44 and page 2 is empty. The
// statuses run through 0 to 4 by i % 5, so the first five rows cover each stored status once.
TEST_F(DataCenterLocalStorageTest, PagesHoldFortyRecordsAndBringUnfinishedOnesBackPaused) {
  for (int i = 0; i < 45; ++i) {
    ASSERT_TRUE(store->addDownLoaderwithMedia(record("C" + std::to_string(i), i % 5), nullptr, nullptr));
  }
  auto first = page(0), second = page(1), third = page(2);
  ASSERT_TRUE(first && second && third);
  ASSERT_EQ(first->size(), 40u);
  ASSERT_EQ(second->size(), 5u);
  EXPECT_TRUE(third->empty()) << "past the end: an empty page, and the block still runs";
  EXPECT_EQ(*(*second)[0]->contentID(), "C40") << "rows of one second keep the order they were added in";
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("stored status " + std::to_string(i));
    int expected =
        i == DownLoadInfo::kStatusFinished ? DownLoadInfo::kStatusFinished : DownLoadInfo::kStatusPaused;
    EXPECT_EQ((*first)[i]->downStatus(), expected);
    // Paused is what the list shows, not what is stored: the single fetch, made after the page was
    // read, still gives the original number. A row stored as downloading is listed as paused but
    // fetched as downloading.
    EXPECT_EQ(fetch(*(*first)[i]->filePath())->downStatus(), i);
  }
}

TEST_F(DataCenterLocalStorageTest, AnUpdateMovesTheRowToTheEndOfTheOrder) {
  auto a = record("D1"), b = record("D2");
  ASSERT_TRUE(store->addDownLoaderwithMedia(a, nullptr, nullptr));
  ASSERT_TRUE(store->addDownLoaderwithMedia(b, nullptr, nullptr));
  // Both rows get the same old date, so the update below is the one thing that can tell them
  // apart. It stamps D1 with the present time and thereby moves it behind D2.
  sql("update DownLoadMedia set createDate = '2000-01-01 00:00:00'");
  a->setPercent(0.75f);
  a->setDownStatus(DownLoadInfo::kStatusFinished);
  int finishes = 0;
  EXPECT_TRUE(store->updateDownLoaderwithMedia(
      a, [&] { ++finishes; }, nullptr));
  EXPECT_EQ(finishes, 1);

  auto listed = page(0);
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ(*(*listed)[0]->contentID(), "D2");
  EXPECT_EQ(*(*listed)[1]->contentID(), "D1");
  EXPECT_FLOAT_EQ((*listed)[1]->percent(), 0.75f);
  EXPECT_EQ((*listed)[1]->downStatus(), DownLoadInfo::kStatusFinished);
}

TEST_F(DataCenterLocalStorageTest, DeletingOneRowOrAll) {
  for (const char* id : {"E1", "E2", "E3"})
    ASSERT_TRUE(store->addDownLoaderwithMedia(record(id), nullptr, nullptr));
  int finishes = 0;
  store->removeDownLoaderWithPath(
      std::string("/downloads/E2zove.3gp"), [&] { ++finishes; }, nullptr);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(fetch("/downloads/E2zove.3gp"));
  EXPECT_EQ(page(0)->size(), 2u);

  store->removeAllDownLoadersFinishBlock([&] { ++finishes; }, nullptr);
  EXPECT_EQ(finishes, 2) << "deleting all calls its block";
  EXPECT_TRUE(page(0)->empty());
}

TEST_F(DataCenterLocalStorageTest, WithoutThePreparedDatabaseEveryOperationReportsItsFailure) {
  // Both sources must be gone before the new store is made: the bundle it would copy from and the
  // copy already in the home. With either left, the store would find a database and the operations
  // would succeed.
  useBundle(zt::makeTempDir("empty-bundle"));
  fs::remove(home() / "Documents" / "zevofull.sqlite");
  store = std::make_unique<DataCenterLocalStorage>();
  auto r = record("F1");
  std::vector<std::pair<std::string, ServiceError>> failures;
  // Builds a failure block labelled with its operation. All blocks append to one list, so its
  // order shows which call reported what, and a call that reported twice or not at all would shift
  // or lengthen it.
  auto failed = [&](const char* what) {
    return [&failures, what](const ServiceError& e) { failures.emplace_back(what, e); };
  };
  int finishes = 0;
  auto finished = [&] { ++finishes; };

  EXPECT_FALSE(store->addDownLoaderwithMedia(r, finished, failed("add")));
  EXPECT_FALSE(store->updateDownLoaderwithMedia(r, finished, failed("update")));
  store->removeDownLoaderWithPath(r->filePath(), finished, failed("delete"));
  store->removeAllDownLoadersFinishBlock(finished, failed("delete all"));
  store->fetchDownLoadItemFromDBByFilePath(
      r->filePath(), [&](const auto&) { ++finishes; }, failed("fetch"));
  store->getDownLoadersForPage(
      0, [&](const Records&) { ++finishes; }, failed("page"));

  EXPECT_EQ(finishes, 0);
  // The code depends on the kind of operation: both deletions share -3 and both reads share -5,
  // each with the same text.
  const std::vector<std::tuple<std::string, long long, std::string>> expected = {
      {"add", -2, "添加失败"},        {"update", -4, "更新失败"}, {"delete", -3, "删除失败"},
      {"delete all", -3, "删除失败"}, {"fetch", -5, "读取失败"},  {"page", -5, "读取失败"},
  };
  // The sizes are asserted first because the loop below indexes both lists by the same number.
  ASSERT_EQ(failures.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(failures[i].first);
    EXPECT_EQ(failures[i].first, std::get<0>(expected[i]));
    EXPECT_EQ(failures[i].second.domain, "cn.wopral.error.domain");
    EXPECT_EQ(failures[i].second.code, std::get<1>(expected[i]));
    EXPECT_EQ(failures[i].second.localizedDescription, std::get<2>(expected[i]));
  }
}

TEST_F(DataCenterLocalStorageTest, ChangesGoToTheJournalWhichTheStoreFoldsBackWhenItCloses) {
  ASSERT_TRUE(
      store->addDownLoaderwithMedia(record("J1", DownLoadInfo::kStatusDownloading, 0.1f), nullptr, nullptr));
  // The two updates after the insertion leave several versions of the row in the journal; the read
  // further down must find the newest, 0.3.
  for (float percent : {0.2f, 0.3f}) {
    auto r = record("J1", DownLoadInfo::kStatusDownloading, percent);
    ASSERT_TRUE(store->updateDownLoaderwithMedia(r, nullptr, nullptr));
  }
  {
    // The block closes this connection before the store is closed. While it stayed open, the
    // store's would not be the last one, and SQLite would keep the journal. The journal mode is
    // recorded in the database file, so a separate connection can ask for it.
    SQLite::Database db(DataCenterLocalStorage::databasePath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
  }
  ASSERT_TRUE(fs::exists(besideStore("-wal")));
  EXPECT_GT(fs::file_size(besideStore("-wal")), 0u) << "closing an operation leaves the journal";
  EXPECT_FLOAT_EQ(fetch("/downloads/J1zove.3gp")->percent(), 0.3f);

  store.reset();
  EXPECT_FALSE(fs::exists(besideStore("-wal"))) << "the last connection folds the journal back";
  // With the journal gone, this value can come only from the main database file, so the fold lost
  // nothing.
  SQLite::Database db(DataCenterLocalStorage::databasePath(), SQLite::OPEN_READONLY);
  EXPECT_FLOAT_EQ(
      db.execAndGet("select percent from DownLoadMedia where filePath = '/downloads/J1zove.3gp'").getDouble(),
      0.3f);
}

TEST_F(DataCenterLocalStorageTest, AJournalLeftByARemovedDatabaseIsNotReplayedIntoAFreshCopy) {
  ASSERT_TRUE(store->addDownLoaderwithMedia(record("L1"), nullptr, nullptr));
  const std::string journal = zt::makeTempDir("journal") / "old-wal";
  // The journal is copied while the store is still open, because closing the store deletes it. It
  // is put back only after the database has been removed, which gives a journal without its
  // database.
  fs::copy_file(besideStore("-wal"), journal);
  store.reset();
  fs::remove(DataCenterLocalStorage::databasePath());
  fs::copy_file(journal, besideStore("-wal"));

  store = std::make_unique<DataCenterLocalStorage>();
  // SQLite looks for a journal by file name, so an old one next to a fresh copy could bring L1
  // back. The missing row shows that the store cleared it away before opening.
  EXPECT_FALSE(fetch("/downloads/L1zove.3gp")) << "the copy from the bundle starts empty";
  ASSERT_TRUE(store->addDownLoaderwithMedia(record("L2"), nullptr, nullptr));
  EXPECT_EQ(page(0)->size(), 1u);
}

TEST_F(DataCenterLocalStorageTest, OnAReadOnlyOrFullDiskWritesReportTheirFailureAndLoseNothing) {
  struct Case {
    const char* name;
    // A shared_ptr<void> lets two unrelated guard types share one signature and still destroys
    // each with its own destructor.
    std::function<std::shared_ptr<void>()> disk;  // the disk stays in its state while this lives
  };
  // The journal's size is read when the function is called, after M1 has been written. Taken any
  // earlier, the limit would not match the journal the failing writes have to extend.
  const Case cases[] = {
      {"read-only disk", [] { return std::make_shared<ReadOnlyStore>(); }},
      {"full disk", [] { return std::make_shared<FullDisk>(fs::file_size(besideStore("-wal"))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_unique<DataCenterLocalStorage>();
    // The home is shared by both cases, so the row the first one leaves at 0.5 has to go before
    // the second starts.
    store->removeAllDownLoadersFinishBlock(nullptr, nullptr);
    ASSERT_TRUE(store->addDownLoaderwithMedia(record("M1", DownLoadInfo::kStatusDownloading, 0.25f), nullptr,
                                              nullptr));
    std::vector<long long> codes;
    auto failed = [&codes](const ServiceError& e) { codes.push_back(e.code); };
    int finishes = 0;
    auto finished = [&] { ++finishes; };
    {
      // Declared first in its block, the guard is destroyed last, so the second store also closes
      // while the disk is still in its state.
      auto disk = c.disk();
      EXPECT_FALSE(store->updateDownLoaderwithMedia(record("M1", DownLoadInfo::kStatusDownloading, 0.5f),
                                                    finished, failed));
      EXPECT_FALSE(store->addDownLoaderwithMedia(record("M2"), finished, failed));
      store->removeDownLoaderWithPath(std::string("/downloads/M1zove.3gp"), finished, failed);
      // A store made while the disk is in that state fails the same way.
      DataCenterLocalStorage later;
      EXPECT_FALSE(later.updateDownLoaderwithMedia(record("M1", DownLoadInfo::kStatusDownloading, 0.5f),
                                                   finished, failed));
    }
    EXPECT_EQ(finishes, 0);
    // The order is that of the calls: update, add, delete, then the update through the second
    // store.
    EXPECT_EQ(codes, (std::vector<long long>{-4, -2, -3, -4}));
    auto kept = page(0);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u) << "nothing added, nothing removed";
    EXPECT_FLOAT_EQ((*kept)[0]->percent(), 0.25f) << "the last progress written";
    // The same store object is used again, so a failed write must not leave it unable to write.
    EXPECT_TRUE(store->updateDownLoaderwithMedia(record("M1", DownLoadInfo::kStatusDownloading, 0.5f),
                                                 nullptr, nullptr))
        << "writes go again once the disk takes them";
    EXPECT_FLOAT_EQ(fetch("/downloads/M1zove.3gp")->percent(), 0.5f);
  }
}

TEST_F(DataCenterLocalStorageTest, TheCopyInDocumentsIsNeverReplaced) {
  ASSERT_TRUE(store->addDownLoaderwithMedia(record("G1"), nullptr, nullptr));
  store = std::make_unique<DataCenterLocalStorage>();
  // The constructor has already run against the existing file; this explicit call repeats the
  // set-up. A copy from the bundle in either step would wipe out G1.
  store->createDB();
  EXPECT_TRUE(fetch("/downloads/G1zove.3gp"));
}

// Numbers are accepted as text or as numbers: "3" and 4 both set the status. SQL NULL leaves the
// name absent, which differs from the empty name a new record has. A column without a matching
// field, here id, changes nothing.
TEST_F(DataCenterLocalStorageTest, AColumnSetsTheFieldOfItsName) {
  struct Case {
    const char* column;
    DataCenterLocalStorage::Value value;
    std::function<bool(const DownLoadInfo&)> check;
  };
  const Case cases[] = {
      {"downStatus", std::string("3"), [](const auto& r) { return r.downStatus() == 3; }},
      {"downStatus", 4LL, [](const auto& r) { return r.downStatus() == 4; }},
      {"percent", std::string("0.500000"), [](const auto& r) { return r.percent() == 0.5f; }},
      {"percent", 0.25, [](const auto& r) { return r.percent() == 0.25f; }},
      {"name", std::monostate{}, [](const auto& r) { return !r.name(); }},
      {"pic_url", std::string("cover.png"), [](const auto& r) { return r.pic_url() == "cover.png"; }},
      {"id", 7LL, [](const auto& r) { return r.downStatus() == 0 && r.name() == ""; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    DownLoadInfo r;
    DataCenterLocalStorage::setPropertyForTarget(r, c.column, c.value);
    EXPECT_TRUE(c.check(r));
  }
}

}  // namespace
