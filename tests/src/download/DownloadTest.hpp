#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace dl_test {

// The size of the files most transfers move, and 30 % of it (rounded down).
constexpr std::size_t kSize = 1024 * 1024;
constexpr std::size_t kThirty = 314572;

namespace fs = std::filesystem;

// What a record's blocks were called with.
struct Watch {
  int finishes = 0;
  std::vector<ServiceError> failures;
  std::vector<double> progress;
  // Sets the record's three blocks to count here; the watch must outlive the record's transfers.
  void attach(const std::shared_ptr<DownLoadInfo>& info);
  bool ended() const { return finishes > 0 || !failures.empty(); }
};

// A fresh home, data centre and downloads manager for each test, with a key window for HUDs.
class DownloadTest : public zt::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The manager of the current home; restartManager() drops it and makes it again from the store.
  std::shared_ptr<DownLoadManager> manager();
  std::shared_ptr<DownLoadManager> restartManager();

 public:
  // A new record named as the player names them: the finished file "<id>zove.3gp" and the
  // temporary file "<id>.temp".
  static std::shared_ptr<DownLoadInfo> newRecord(const std::string& contentID, const std::string& url);
  // Every stored record, in store order (unfinished ones read back paused).
  static std::vector<std::shared_ptr<DownLoadInfo>> storedRecords();
  // The stored record of that finished-file path, read as it is.
  static std::shared_ptr<DownLoadInfo> storedRecord(const std::string& filePath);

  static fs::path finishedPath(const std::string& contentID);
  static fs::path temporaryPath(const std::string& contentID);
};

// While it lives, no file of this process may grow past `bytes`: a write beyond fails (EFBIG),
// as a full disk would stop a write midway.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_{};
};

// Deterministic bytes that no shifted or repeated copy matches, beginning as an MP4 file does.
std::string makeBody(std::size_t size, unsigned seed = 7);
std::string readAll(const fs::path& path);
// Writes the bytes as the whole file, making its folder when missing.
void writeFile(const fs::path& path, const std::string& bytes);
std::uintmax_t sizeOf(const fs::path& path);

}  // namespace dl_test
