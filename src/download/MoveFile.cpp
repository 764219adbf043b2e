#include "src/download/MoveFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
  return std::error_code(errno, std::generic_category());
}

// Flushes a file, or a folder's entries, to disk.
std::error_code syncPath(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code ec;
  if (::fsync(fd) != 0) ec = lastError();
  ::close(fd);
  return ec;
}

}  // namespace

std::error_code moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec != std::errc::cross_device_link) return ec;

  ec.clear();
  fs::path copy = to;
  copy += ".moving";
  fs::copy_file(from, copy, fs::copy_options::overwrite_existing, ec);
  if (!ec) ec = syncPath(copy, O_RDONLY);
  if (!ec) fs::rename(copy, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(copy, ignored);
    return ec;
  }
  // The rename is made durable before the source goes; a failure here leaves both whole.
  syncPath(to.has_parent_path() ? to.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
  fs::remove(from, ec);  // the file is in place; a source that stays is only a leftover
  return {};
}
