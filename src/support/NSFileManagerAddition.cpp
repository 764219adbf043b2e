/*
 * Creates, writes, reads and deletes a single named item inside a given folder. Each method first
 * has itemPath check and join the two parts, and gives up if that yields nothing. The
 * std::filesystem queries and changes take an error_code, so their failures end in the returned
 * value instead of an exception.
 */
#include "src/support/NSFileManagerAddition.hpp"

#include <filesystem>
#include <system_error>

#include "platform/foundation/Files.hpp"

namespace fs = std::filesystem;

namespace {

// The path of the name inside the folder, or nothing when either is unusable.
std::optional<fs::path> itemPath(const std::string& name, const std::string& path) {
  if (name.empty() || path.empty()) return std::nullopt;
  // A NUL byte would end the path early at the system call, so it is refused in both parts.
  if (name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos || path.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return fs::path(path) / name;
}

}  // namespace

bool NSFileManagerAddition::createFolder(const std::string& name, const std::string& path) {
  auto folder = itemPath(name, path);
  if (!folder) return false;
  std::error_code ec;
  if (!fs::is_directory(*folder, ec)) fs::create_directories(*folder, ec);
  // The answer rests on what exists now, so a folder that was already there also counts as
  // success.
  return fs::exists(*folder, ec);
}

bool NSFileManagerAddition::saveData(const std::optional<std::string>& data, const std::string& name,
                                     const std::string& path) {
  auto file = itemPath(name, path);
  std::error_code ec;
  if (!data || !file || !fs::is_directory(path, ec)) return false;
  return fnd::writeFileAtomic(*file, *data).ok();
}

std::optional<std::string> NSFileManagerAddition::findFile(const std::string& name, const std::string& path) {
  auto file = itemPath(name, path);
  std::error_code ec;
  if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
  auto bytes = fnd::readFile(*file);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

bool NSFileManagerAddition::deleteFile(const std::string& name, const std::string& path) {
  auto item = itemPath(name, path);
  if (!item) return false;
  std::error_code ec;
  // symlink_status looks at a link itself, so a dangling link can still be deleted; remove_all
  // likewise removes the link and not its target.
  if (!fs::exists(fs::symlink_status(*item, ec))) return false;
  fs::remove_all(*item, ec);
  return !ec;
}
