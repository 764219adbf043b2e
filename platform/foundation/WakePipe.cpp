/*
 * Lets one thread end another's wait by polling a pipe beside the descriptor. The byte wake()
 * writes is never read, so each later waitReadable() returns false too, until close() and open()
 * make a new pipe.
 */
#include "platform/foundation/WakePipe.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace fnd {

Status WakePipe::open() {
  if (fds_[0] >= 0) return success();
  if (::pipe2(fds_, O_CLOEXEC) != 0) return failure(errno, std::string("pipe: ") + std::strerror(errno));
  return success();
}

void WakePipe::close() {
  for (int& fd : fds_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void WakePipe::wake() {
  char byte = 0;
  if (fds_[1] >= 0) {
    [[maybe_unused]] auto n = ::write(fds_[1], &byte, 1);
  }
}

bool WakePipe::waitReadable(int fd) const {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {fds_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Checked first, so a wake wins over data that is ready.
    if (fds[1].revents) return false;
    if (fds[0].revents & POLLIN) return true;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  }
}

}  // namespace fnd
