#pragma once

#include <filesystem>
#include <string>

// An exclusive hold on a client's home for the life of the process: one client at a time
// writes a home's settings, download database and keychain. The hold is a flock on a file in
// the home's Library folder, so the system lets it go when the process ends, however it ends.
class HomeLock {
 public:
  enum class Outcome { Taken, HeldByAnother, Failed };

  // home/Library/zevo.lock
  static std::filesystem::path defaultFile();

  explicit HomeLock(std::filesystem::path file) : file_(std::move(file)) {}
  ~HomeLock();
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;

  // Takes the hold without waiting; Taken also when this object already holds it.
  Outcome take();
  bool isHeld() const { return fd_ >= 0; }
  // Why the last take() failed.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  std::string error_;
};
