#pragma once

#include <optional>
#include <string>

// File helpers that work on one name inside a folder. A name must be a single path component
// (not empty, no "/", not "." or ".."): any other is refused, so a name can never reach
// outside its folder. Failures show only in the answer.
class NSFileManagerAddition {
 public:
  // Makes the folder and its missing parents; true when something stands there afterwards.
  static bool createFolder(const std::string& name, const std::string& path);
  // An atomic write into an existing folder; false when the data, the name or the folder is
  // missing.
  static bool saveData(const std::optional<std::string>& data, const std::string& name,
                       const std::string& path);
  // The file's bytes; nothing when no file stands there.
  static std::optional<std::string> findFile(const std::string& name, const std::string& path);
  // Removes the item (a folder with what it holds); true when something was removed.
  static bool deleteFile(const std::string& name, const std::string& path);
};
