/*
 * Starts a download record with empty texts in place of the base record's "null" placeholders, and
 * derives its status from which of its two paths exists on disk.
 */
#include "src/model/DownLoadInfo.hpp"

#include <filesystem>
#include <system_error>

namespace {

bool fileExists(const std::optional<std::string>& path) {
  if (!path || path->empty()) return false;
  // With an error code passed in, a failed lookup counts as a missing file instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(*path, ec);
}

}  // namespace

DownLoadInfo::DownLoadInfo() {
  setContentProvider(std::string());
  setPosition(std::string());
  setName(std::string());
  setProductID(std::string());
  setProductname(std::string());
  setLength(0);
}

void DownLoadInfo::readInfoFromDownloadFile() {
  // The finished file is tested first, so a leftover temporary file cannot turn a finished record
  // back into a paused one.
  if (fileExists(filePath_)) {
    downStatus_ = kStatusFinished;
  } else if (fileExists(cachePath_)) {
    downStatus_ = kStatusPaused;
  } else {
    downStatus_ = kStatusNew;
  }
}
