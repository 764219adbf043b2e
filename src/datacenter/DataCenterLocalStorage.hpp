#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "src/service/ServiceError.hpp"

class DownLoadInfo;
namespace SQLite {
class Database;
}

// The download store of the data centre: one row per download in the table DownLoadMedia of
// "zevofull.sqlite" in Documents, copied there from the bundle on first use. Every operation
// runs on the calling (main) thread: it opens the database, runs its statement with bound
// values, closes the database and calls its block before it returns.
//
// The copy in Documents keeps a write-ahead journal ("zevofull.sqlite-wal" beside it): a change
// is committed by appending it to the journal, without waiting for the disk, so the manager can
// write a record's progress after every block received. A committed change survives a killed
// process (the next open replays the journal); a power cut may lose the last changes, never the
// file. The handle keeps one connection open while it lives, so that closing an operation's
// connection neither copies the journal back nor deletes it.
class DataCenterLocalStorage {
 public:
  using Text = std::optional<std::string>;
  // The finished block of a store change; its one argument is always nil, so it takes none.
  using FinishBlock = std::function<void()>;
  using FailedBlock = std::function<void(const ServiceError&)>;
  using FetchBlock = std::function<void(const std::shared_ptr<DownLoadInfo>&)>;
  using PageBlock = std::function<void(const std::vector<std::shared_ptr<DownLoadInfo>>&)>;
  // Device and inode of a file; none when there is no file.
  using FileIdentity = std::optional<std::pair<std::uint64_t, std::uint64_t>>;
  // One column value of a row: SQL null, integer, real or text.
  using Value = std::variant<std::monostate, long long, double, std::string>;

  static constexpr const char* kDatabaseName = "zevofull.sqlite";
  static constexpr int kPageSize = 40;

  // Error codes of the store (domain "cn.wopral.error.domain").
  static constexpr int kAddFailed = -2;     // "添加失败"
  static constexpr int kDeleteFailed = -3;  // "删除失败"
  static constexpr int kUpdateFailed = -4;  // "更新失败"
  static constexpr int kReadFailed = -5;    // "读取失败"

  // Prepares the store (createDB).
  DataCenterLocalStorage();
  virtual ~DataCenterLocalStorage();
  DataCenterLocalStorage(const DataCenterLocalStorage&) = delete;
  DataCenterLocalStorage& operator=(const DataCenterLocalStorage&) = delete;

  // Copies the bundle's database into Documents when it is not there, then makes the handle:
  // the connection kept open, with the database in write-ahead mode.
  void createDB();
  // Makes the handle when there is none (or the home changed, or the database file the handle
  // was made for was removed or replaced) and opens the database.
  bool openDB();
  void closeDB();

  // Adds the record, or, when a row has its filePath, stores its percent and status there.
  bool addDownLoaderwithMedia(const std::shared_ptr<DownLoadInfo>& media, FinishBlock finishBlock,
                              FailedBlock failedBlock);
  // Stores the record's percent and status; a failed statement answers NO through the failed block.
  bool updateDownLoaderwithMedia(const std::shared_ptr<DownLoadInfo>& media, FinishBlock finishBlock,
                                 FailedBlock failedBlock);
  void removeDownLoaderWithPath(const Text& filePath, FinishBlock finishBlock, FailedBlock failedBlock);
  void removeAllDownLoadersFinishBlock(FinishBlock finishBlock, FailedBlock failedBlock);
  // The record of that filePath through the finished block; no block when there is no such row.
  void fetchDownLoadItemFromDBByFilePath(const Text& filePath, FetchBlock finishBlock,
                                         FailedBlock failedBlock);
  // At most 40 records from page × 40 in order of last change; unfinished ones come back paused.
  void getDownLoadersForPage(long page, PageBlock finishBlock, FailedBlock failedBlock);
  // Sets the record's field of that column; a column without a field is ignored.
  static void setPropertyForTarget(DownLoadInfo& target, const std::string& column, const Value& value);

  // The database file in Documents.
  static std::filesystem::path databasePath();

 private:
  // Opens the database, runs `work` on it and closes it again. False when the database did
  // not open or the work threw (logged under `what`).
  bool withDB(const char* what, const std::function<void(SQLite::Database&)>& work);
  // Opens the connection kept for the handle's life and puts the database in write-ahead mode;
  // without it (no database yet, or one that cannot take the journal) operations commit in the
  // default mode, waiting for the disk.
  void keepOpen();
  void forgetMovedDatabase();

  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<SQLite::Database> kept_;
  // The database file the kept connection holds, then its journal files, as they were when it
  // was opened.
  std::vector<std::pair<std::filesystem::path, FileIdentity>> keptFiles_;
  std::filesystem::path dbPath_;
  bool haveHandle_ = false;
  std::uint64_t handleGeneration_ = 0;
};
