/*
 * Stores download records in one table of a SQLite file in Documents, with the file path as the
 * key that the code looks rows up by. Each operation opens a working connection, runs its
 * statements and closes it before calling the caller's block. A second connection stays open
 * between operations so that the write-ahead journal survives those closes. Every open first
 * checks that the file and the home directory are still the ones this connection was made for, and
 * sets the store up again if not. Rows turn back into records by column name.
 */
#include "src/datacenter/DataCenterLocalStorage.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <system_error>

#include "platform/foundation/AppHome.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/DownLoadInfo.hpp"

namespace fs = std::filesystem;

namespace {

void logError(const std::string& what, const std::exception& e) {
  std::cerr << "DataCenter: " << what << ": " << e.what() << "\n";
}

void fail(const DataCenterLocalStorage::FailedBlock& block, int code, const char* description) {
  if (block) block(*NSErrorBpExtension::errorWithCode(code, description));
}

// An absent text is bound as an empty one, on writing and on searching alike. Bound as NULL, a row
// without a path could not be found again, since in SQL a comparison with NULL is not true.
std::string text(const std::optional<std::string>& value) {
  return value.value_or(std::string());
}

// Gives six decimals, so 0.5 becomes "0.500000". The largest float needs 39 digits before the
// point, which with sign, point, decimals and terminator still fits the buffer.
std::string formatPercent(float percent) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(percent));
  return buffer;
}

// The type is that of the value in this row, not of the column's declaration, because SQLite lets
// them differ. Text and blobs both take the default branch.
DataCenterLocalStorage::Value columnValue(const SQLite::Column& column) {
  switch (column.getType()) {
    case SQLITE_INTEGER:
      return static_cast<long long>(column.getInt64());
    case SQLITE_FLOAT:
      return column.getDouble();
    case SQLITE_NULL:
      return std::monostate{};
    default:
      return column.getString();
  }
}

// Status and percent are bound as text, so depending on the column they may come back as text or
// as a number; both are taken. "3" gives 3, 2.9 is cut to 2, and null or text without leading
// digits gives 0.
long long integerOf(const DataCenterLocalStorage::Value& value) {
  if (auto* i = std::get_if<long long>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return static_cast<long long>(*d);
  if (auto* s = std::get_if<std::string>(&value)) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

double realOf(const DataCenterLocalStorage::Value& value) {
  if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* s = std::get_if<std::string>(&value)) return std::strtod(s->c_str(), nullptr);
  return 0;
}

// Lets a text field be filled from a numeric value: 120 becomes "120" and 1.5 becomes "1.500000".
// Null stays absent.
std::optional<std::string> textOf(const DataCenterLocalStorage::Value& value) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return formatPercent(static_cast<float>(*d));
  return std::nullopt;
}

using TextSetter = void (DownLoadInfo::*)(std::optional<std::string>);

// The text columns and the record's setters they feed.
const std::map<std::string, TextSetter>& textColumns() {
  // Built once, on first use. The columns percent and downStatus are left out because
  // setPropertyForTarget converts them to numbers itself.
  static const std::map<std::string, TextSetter> columns = {
      {"cachePath", &DownLoadInfo::setCachePath},
      {"contentID", &DownLoadInfo::setContentID},
      {"contentProvider", &DownLoadInfo::setContentProvider},
      {"filePath", &DownLoadInfo::setFilePath},
      {"duration", &DownLoadInfo::setDuration},
      {"name", &DownLoadInfo::setName},
      {"path", &DownLoadInfo::setPath},
      {"pic_url", &DownLoadInfo::setPic_url},
      {"position", &DownLoadInfo::setPosition},
      {"productID", &DownLoadInfo::setProductID},
      {"productname", &DownLoadInfo::setProductname},
      {"url", &DownLoadInfo::setUrl},
      {"createDate", &DownLoadInfo::setCreateDate},
  };
  return columns;
}

// Goes by column names, so the order of the table's columns does not matter to "select *".
std::shared_ptr<DownLoadInfo> recordFromRow(SQLite::Statement& query) {
  auto record = std::make_shared<DownLoadInfo>();
  for (int i = 0; i < query.getColumnCount(); ++i) {
    DataCenterLocalStorage::setPropertyForTarget(*record, query.getColumnName(i),
                                                 columnValue(query.getColumn(i)));
  }
  return record;
}

// Also renews createDate, which therefore holds the time of the last change. As pages are ordered
// by it, an updated download moves towards the end of the list.
constexpr const char* kUpdateSql =
    "update DownLoadMedia set percent = ? ,downStatus = ?,createDate = datetime('now','localtime') where "
    "filePath = ?";

// The journal files beside a database in write-ahead mode.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

// The suffix is appended to the file name itself, as SQLite names its journals: "a.db" gives
// "a.db-wal". Joining with / would name a file inside a directory.
fs::path besideDatabase(const fs::path& database, const char* suffix) {
  fs::path path = database;
  path += suffix;
  return path;
}

// Device and inode number tell whether a path still leads to the same file, even if another one
// has taken its name. A file that cannot be examined has no identity.
DataCenterLocalStorage::FileIdentity identityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>(info.st_dev, info.st_ino);
}

void runUpdate(SQLite::Database& db, const DownLoadInfo& media) {
  SQLite::Statement update(db, kUpdateSql);
  update.bind(1, formatPercent(media.percent()));
  update.bind(2, std::to_string(media.downStatus()));
  update.bind(3, text(media.filePath()));
  update.exec();
}

}  // namespace

DataCenterLocalStorage::DataCenterLocalStorage() {
  createDB();
}

// The working connection goes first and the kept one last. When the last connection closes, SQLite
// can copy the journal back into the database and remove it.
DataCenterLocalStorage::~DataCenterLocalStorage() {
  closeDB();
  kept_.reset();
}

fs::path DataCenterLocalStorage::databasePath() {
  return fnd::AppHome::documents() / kDatabaseName;
}

// Prepares the file and the kept connection but opens no working connection; openDB does that.
// Both old connections are dropped first, as they may belong to a previous home directory.
void DataCenterLocalStorage::createDB() {
  closeDB();
  kept_.reset();
  fs::path target = databasePath();
  std::error_code ec;
  // Only a missing file is filled from the bundle, so existing records are not overwritten by the
  // prepared database.
  if (!fs::exists(target, ec)) {
    fs::path prepared = fnd::AppHome::bundleResource(kDatabaseName);
    if (fs::is_regular_file(prepared, ec)) {
      // Copied beside its place and renamed, so a half-copied file is never taken for the store.
      fs::create_directories(target.parent_path(), ec);
      // The partial copy lies in the same directory, so the rename stays within one file system
      // and puts the whole file in place in a single step.
      fs::path partial = target;
      partial += ".copying";
      if (fs::copy_file(prepared, partial, fs::copy_options::overwrite_existing, ec)) {
        // A journal left by a database that is gone would be replayed into the fresh copy.
        for (const char* suffix : kJournalSuffixes) fs::remove(besideDatabase(target, suffix), ec);
        fs::rename(partial, target, ec);
      }
      if (ec) {
        std::cerr << "DataCenter: cannot copy " << prepared << " to " << target << ": " << ec.message()
                  << "\n";
        fs::remove(partial, ec);
      }
    }
  }
  dbPath_ = target;
  haveHandle_ = true;
  // Remembered so that openDB notices a later change of the home directory and runs this again.
  handleGeneration_ = fnd::AppHome::generation();
  keepOpen();
}

void DataCenterLocalStorage::keepOpen() {
  std::error_code ec;
  // With no file there is nothing to hold yet. The store then works without a kept connection, and
  // openDB creates the file when it connects.
  if (!fs::is_regular_file(dbPath_, ec)) return;
  try {
    auto kept = std::make_unique<SQLite::Database>(dbPath_, SQLite::OPEN_READWRITE);
    // The mode is stored in the file: set once, every later connection finds it.
    const std::string mode = kept->execAndGet("PRAGMA journal_mode=WAL").getString();
    // SQLite answers with the mode now in force and may refuse the change without an error, so the
    // answer has to be compared. Returning here closes the local connection and leaves kept_
    // empty.
    if (mode != "wal") {
      std::cerr << "DataCenter: " << dbPath_ << " stays in journal mode " << mode << "\n";
      return;
    }
    // A first read opens the journal; from then on this connection holds the database's shared
    // lock, so no other connection's close takes the journal away.
    kept->execAndGet("select count(*) from sqlite_master");
    // Assigned only after the mode and the first read succeeded, so a non-empty kept_ means that
    // the journal is in use; openDB relies on this to relax syncing.
    kept_ = std::move(kept);
    // The database comes first and the journals after it; openDB compares the front entry, and
    // forgetMovedDatabase removes from index 1 on. The identities are taken after the first read,
    // when the journals have been opened.
    keptFiles_.assign({{dbPath_, identityOf(dbPath_)}});
    for (const char* suffix : kJournalSuffixes) {
      fs::path journal = besideDatabase(dbPath_, suffix);
      keptFiles_.emplace_back(journal, identityOf(journal));
    }
  } catch (const std::exception& e) {
    logError("cannot keep " + dbPath_.string() + " open", e);
  }
}

// The database file the kept connection holds was removed or replaced: the journal it left beside
// the path would be read into the file now there. The connection goes, and with it that journal
// (not one made since for the new file).
void DataCenterLocalStorage::forgetMovedDatabase() {
  closeDB();
  kept_.reset();
  std::error_code ec;
  for (std::size_t i = 1; i < keptFiles_.size(); ++i) {
    const auto& [path, identity] = keptFiles_[i];
    // If the journal was recorded as device 1, inode 50 and the path now leads to inode 77, it
    // belongs to the new database and stays. A journal without a recorded identity is left alone
    // too.
    if (identity && identityOf(path) == identity) fs::remove(path, ec);
  }
  keptFiles_.clear();
  // Makes the openDB that called this run createDB, which sets up the file and the kept connection
  // anew.
  haveHandle_ = false;
}

bool DataCenterLocalStorage::openDB() {
  // A removed file has no identity and so differs from the recorded one, just as a replaced file
  // does. This must come before createDB, which would overwrite the recorded identities needed to
  // find the old journal.
  if (kept_ && identityOf(dbPath_) != keptFiles_.front().second) forgetMovedDatabase();
  if (!haveHandle_ || handleGeneration_ != fnd::AppHome::generation()) createDB();
  closeDB();
  try {
    auto db = std::make_unique<SQLite::Database>(dbPath_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // With the write-ahead journal a commit need not wait for the disk to stay whole after a
    // crash; the journal is synced when it is copied back into the database.
    if (kept_) db->exec("PRAGMA synchronous=NORMAL");
    // Set only when the connection is fully prepared. Since closeDB ran before the attempt, a
    // failure leaves db_ empty, and that is what the callers test instead of the result.
    db_ = std::move(db);
    return true;
  } catch (const std::exception& e) {
    logError("cannot open " + dbPath_.string(), e);
    return false;
  }
}

void DataCenterLocalStorage::closeDB() {
  db_.reset();
}

// Gives true only when the database opened and the work ended without an exception. Statements
// made inside the work are gone before closeDB, as they must not outlive their connection. Callers
// run their blocks after this returns, so a block may start another operation.
bool DataCenterLocalStorage::withDB(const char* what, const std::function<void(SQLite::Database&)>& work) {
  openDB();
  bool done = false;
  try {
    if (db_) {
      work(*db_);
      done = true;
    }
  } catch (const std::exception& e) {
    logError(what, e);
  }
  closeDB();
  return done;
}

// Adds a record or, when its path is already stored, updates that row. The count and the write
// share one connection, and the blocks run after it is closed. A null record returns false without
// calling a block.
bool DataCenterLocalStorage::addDownLoaderwithMedia(const std::shared_ptr<DownLoadInfo>& media,
                                                    FinishBlock finishBlock, FailedBlock failedBlock) {
  if (!media) return false;
  openDB();
  // Stays empty when the database did not open or the query failed, which keeps that apart from a
  // count of 0; otherwise a failed count would lead to an insert.
  std::optional<long long> count;
  bool stored = false;
  try {
    if (db_) {
      SQLite::Statement query(*db_, "select count(*) as count from DownLoadMedia where filePath = ?");
      query.bind(1, text(media->filePath()));
      if (query.executeStep()) count = query.getColumn("count").getInt64();
    }
  } catch (const std::exception& e) {
    logError("count failed", e);
  }
  if (!count) {
    closeDB();
    fail(failedBlock, kAddFailed, "添加失败");
    return false;
  }
  try {
    if (*count == 0) {
      SQLite::Statement insert(
          *db_,
          "insert into DownLoadMedia (cachePath, contentID, contentProvider, filePath, duration, "
          "name, path, percent, pic_url, position, productID, productname, url, downStatus, "
          "createDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "datetime('now','localtime'))");
      // Placeholders count from 1, and the order of binding must match the column list: seven
      // texts, percent as the 8th, five more texts, downStatus as the 14th. The creation date is
      // filled in by SQL and takes no placeholder.
      int i = 0;
      for (const auto* value : {&media->cachePath(), &media->contentID(), &media->contentProvider(),
                                &media->filePath(), &media->duration(), &media->name(), &media->path()}) {
        insert.bind(++i, text(*value));
      }
      insert.bind(++i, formatPercent(media->percent()));
      for (const auto* value : {&media->pic_url(), &media->position(), &media->productID(),
                                &media->productname(), &media->url()}) {
        insert.bind(++i, text(*value));
      }
      insert.bind(++i, std::to_string(media->downStatus()));
      insert.exec();
      stored = true;
    } else {
      // Renews only percent, status and date; the other columns keep what the first insert stored.
      runUpdate(*db_, *media);
      stored = true;
    }
  } catch (const std::exception& e) {
    logError("add failed", e);
  }
  closeDB();
  if (!stored) {
    fail(failedBlock, kAddFailed, "添加失败");
    return false;
  }
  if (finishBlock) finishBlock();
  return true;
}

bool DataCenterLocalStorage::updateDownLoaderwithMedia(const std::shared_ptr<DownLoadInfo>& media,
                                                       FinishBlock finishBlock, FailedBlock failedBlock) {
  // A null record short-circuits to the failed block without opening the database. Success means
  // that the statement ran: a path with no row changes nothing and still counts as done.
  bool stored = media && withDB("update failed", [&](SQLite::Database& db) { runUpdate(db, *media); });
  if (!stored) {
    fail(failedBlock, kUpdateFailed, "更新失败");
    return false;
  }
  if (finishBlock) finishBlock();
  return true;
}

void DataCenterLocalStorage::removeDownLoaderWithPath(const Text& filePath, FinishBlock finishBlock,
                                                      FailedBlock failedBlock) {
  // Deletes the row only, not the downloaded file. A path that is not stored is no error and leads
  // to the finished block.
  bool removed = withDB("delete failed", [&](SQLite::Database& db) {
    SQLite::Statement remove(db, "delete from DownLoadMedia where filePath = ?");
    remove.bind(1, text(filePath));
    remove.exec();
  });
  if (!removed) {
    fail(failedBlock, kDeleteFailed, "删除失败");
    return;
  }
  if (finishBlock) finishBlock();
}

void DataCenterLocalStorage::removeAllDownLoadersFinishBlock(FinishBlock finishBlock,
                                                             FailedBlock failedBlock) {
  bool removed =
      withDB("delete all failed", [](SQLite::Database& db) { db.exec("delete from DownLoadMedia"); });
  if (!removed) {
    fail(failedBlock, kDeleteFailed, "删除失败");
    return;
  }
  if (finishBlock) finishBlock();
}

void DataCenterLocalStorage::fetchDownLoadItemFromDBByFilePath(const Text& filePath, FetchBlock finishBlock,
                                                               FailedBlock failedBlock) {
  std::shared_ptr<DownLoadInfo> record;
  bool read = withDB("fetch failed", [&](SQLite::Database& db) {
    SQLite::Statement query(db, "select * from DownLoadMedia where filePath = ?");
    query.bind(1, text(filePath));
    if (query.executeStep()) record = recordFromRow(query);
  });
  if (!read) {
    fail(failedBlock, kReadFailed, "读取失败");
    return;
  }
  // A path with no row calls neither block, as the read itself succeeded. The status is handed on
  // as stored, without the change to paused that the paged list makes.
  if (record && finishBlock) finishBlock(record);
}

void DataCenterLocalStorage::getDownLoadersForPage(long page, PageBlock finishBlock,
                                                   FailedBlock failedBlock) {
  std::vector<std::shared_ptr<DownLoadInfo>> records;
  bool read = withDB("page failed", [&](SQLite::Database& db) {
    // Rows changed in the same second keep the order they were added in, so that pages
    // neither skip nor repeat a row.
    SQLite::Statement query(db, "select * from DownLoadMedia order by createDate, rowid LIMIT ? OFFSET ?");
    // A negative page asks for 0 rows, so the finished block gets an empty list instead of an
    // error.
    query.bind(1, page < 0 ? 0 : kPageSize);
    // Pages count from 0: page 2 skips 2 * kPageSize rows. The cast comes before the product so
    // that it is computed in 64 bits.
    query.bind(2, static_cast<int64_t>(page < 0 ? 0 : page) * kPageSize);
    while (query.executeStep()) {
      auto record = recordFromRow(query);
      // Anything not finished is shown as paused. This changes only the record handed out; the row
      // keeps its status until an update writes it.
      if (record->downStatus() != DownLoadInfo::kStatusFinished)
        record->setDownStatus(DownLoadInfo::kStatusPaused);
      records.push_back(std::move(record));
    }
  });
  if (!read) {
    fail(failedBlock, kReadFailed, "读取失败");
    return;
  }
  if (finishBlock) finishBlock(records);
}

// Picks the conversion by column name: integer for the status, real for percent, text for the
// mapped columns. A column it does not know is ignored, so an extra column in the table does no
// harm to reading.
void DataCenterLocalStorage::setPropertyForTarget(DownLoadInfo& target, const std::string& column,
                                                  const Value& value) {
  if (column == "downStatus") {
    target.setDownStatus(static_cast<int>(integerOf(value)));
  } else if (column == "percent") {
    target.setPercent(static_cast<float>(realOf(value)));
  } else if (auto it = textColumns().find(column); it != textColumns().end()) {
    (target.*(it->second))(textOf(value));
  }
}
