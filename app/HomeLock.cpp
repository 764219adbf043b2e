/*
 * Holds a home by keeping a descriptor with an exclusive flock open; closing it lets go.
 */
#include "app/HomeLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/AppHome.hpp"

std::filesystem::path HomeLock::defaultFile() {
  return fnd::AppHome::library() / "zevo.lock";
}

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::close(fd_);
}

HomeLock::Outcome HomeLock::take() {
  if (fd_ >= 0) return Outcome::Taken;
  std::error_code ec;
  // An error here is left to open(), which then fails and supplies the message.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would prolong
  // the hold.
  int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = file_.string() + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  int taken;
  // A signal may interrupt the call; only then is it repeated.
  do taken = ::flock(fd, LOCK_EX | LOCK_NB);
  while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    const bool held = errno == EWOULDBLOCK;
    error_ = held ? "another client holds " + file_.string() : file_.string() + ": " + std::strerror(errno);
    ::close(fd);
    return held ? Outcome::HeldByAnother : Outcome::Failed;
  }
  fd_ = fd;
  error_.clear();
  return Outcome::Taken;
}
