/*
 * Follows the kernel's link and route messages on a thread of its own and calls the report when
 * the status they give changes. start() binds a netlink socket and starts watch(), which asks for
 * a dump of the links, then of the routes, and holds back its own reports until both have ended.
 * Routes, host address and last status sit in a shared State under its mutex, used by the
 * watcher's thread, a detached name look-up and outside calls. stop() wakes and joins the thread
 * before it closes the socket.
 */
#include "platform/foundation/NetworkWatcher.hpp"

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace fnd {
namespace {

// The first address a name resolves to; none when it does not.
std::optional<NetlinkRoutes::Address> lookUp(const std::string& host) {
  if (auto literal = NetlinkRoutes::parseAddress(host)) return literal;
  addrinfo hints{};
  // With one socket type given, getaddrinfo does not list the same address again for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<NetlinkRoutes::Address> out;
  for (addrinfo* a = found; a && !out; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        a->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) &&
        inet_ntop(a->ai_family, raw, text, sizeof text))
      out = NetlinkRoutes::parseAddress(text);
  }
  freeaddrinfo(found);
  return out;
}

}  // namespace

NetworkWatcher::NetworkWatcher(std::string host, Report report) : host_(std::move(host)) {
  state_->report = std::move(report);
  // Stays empty for a name, until the look-up in watch() or a call of setHostAddress() fills it.
  state_->address = NetlinkRoutes::parseAddress(host_);
}

// The thread uses this object and must be joined first. A look-up still running keeps State alive
// through its own pointer; with the report cleared under the lock, it finishes without calling
// anyone.
NetworkWatcher::~NetworkWatcher() {
  stop();
  std::lock_guard lock(state_->mutex);
  state_->report = nullptr;
}

Status NetworkWatcher::start() {
  if (isWatching()) return success();
  int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return failure(1, std::string("routing socket: ") + std::strerror(errno));
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  // Joining the groups before a dump is asked for means that changes made during the dump are
  // queued on the socket as well.
  local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    // The error text is built before close(), which may change errno.
    Error e = failure(1, std::string("routing socket: ") + std::strerror(errno));
    ::close(fd);
    return e;
  }
  if (auto opened = wake_.open(); !opened) {
    ::close(fd);
    return opened.error();
  }
  // Set before the thread starts, because watch() reads it without a lock.
  fd_ = fd;
  thread_ = std::thread([this] { watch(); });
  return success();
}

void NetworkWatcher::stop() {
  if (!isWatching()) return;
  wake_.wake();
  // Only after the join is the descriptor out of use; closed earlier, its number could pass to
  // another file while the thread still waits on it.
  thread_.join();
  ::close(fd_);
  wake_.close();
  fd_ = -1;
}

void NetworkWatcher::setHostAddress(std::optional<NetlinkRoutes::Address> address) {
  {
    std::lock_guard lock(state_->mutex);
    state_->address = address;
  }
  // Called after the lock above is released, because reportIfChanged takes the same mutex and it
  // is not recursive.
  state_->reportIfChanged();
}

void NetworkWatcher::feed(std::string_view datagram) {
  bool finished;
  {
    std::lock_guard lock(state_->mutex);
    finished = state_->routes.apply(datagram);
  }
  // During a dump the picture is partial, so only a datagram with an end message leads to a
  // report; otherwise each one may.
  if (finished || !dumping_) state_->reportIfChanged();
}

void NetworkWatcher::State::reportIfChanged() {
  // Reported under the lock, so that reports keep the order of the changes.
  std::lock_guard lock(mutex);
  int status = routes.status(address);
  // `reported` starts empty and equals no number, so the first status goes out even when it is 0.
  if (reported == status) return;
  reported = status;
  // Runs with the mutex held: the report must not call feed() or setHostAddress(), which lock it
  // again, nor stop(), which on the watcher's thread would join itself.
  if (report) report(status);
}

bool NetworkWatcher::requestDump(int type) {
  struct {
    nlmsghdr header;
    rtgenmsg body;
  } request{};
  request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
  request.header.nlmsg_type = static_cast<std::uint16_t>(type);
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = ++sequence_;
  request.body.rtgen_family = AF_UNSPEC;
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  return ::sendto(fd_, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
                  sizeof kernel) == static_cast<ssize_t>(request.header.nlmsg_len);
}

void NetworkWatcher::watch() {
  // A name is looked up aside: the look-up may take long without a name server, and neither
  // the routes nor stop() wait for it.
  if (!state_->address && !host_.empty()) {
    // Captures copies of the state pointer and the name instead of `this`, since the detached
    // thread may outlive the watcher.
    std::thread([state = state_, host = host_] {
      auto address = lookUp(host);
      if (!address) return;
      {
        std::lock_guard lock(state->mutex);
        state->address = address;
      }
      state->reportIfChanged();
    }).detach();
  }
  std::vector<char> buffer(1 << 16);
  // The links first, then the routes: each dump ends with its own end message. Changes that
  // come meanwhile apply too. A lost message (the socket's buffer overran) asks for both again.
  const int dumps[] = {RTM_GETLINK, RTM_GETROUTE};
  std::size_t next = 0;
  // Starts from empty tables because the lost message may have been a removal, which a new dump
  // would not mention.
  auto startDumps = [&] {
    {
      std::lock_guard lock(state_->mutex);
      state_->routes.clear();
    }
    dumping_ = true;
    next = 0;
    // If the request cannot be sent, no end message will come, so reports must not go on waiting
    // for one.
    if (!requestDump(dumps[next++])) dumping_ = false;
  };
  startDumps();
  while (wake_.waitReadable(fd_)) {
    ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (n < 0) {
      if (errno == ENOBUFS) startDumps();
      continue;
    }
    std::string_view datagram(buffer.data(), static_cast<std::size_t>(n));
    bool finished;
    {
      std::lock_guard lock(state_->mutex);
      finished = state_->routes.apply(datagram);
    }
    // The socket runs one dump at a time, so the second request waits for the first to end. The
    // first end message finds `next` at 1, asks for the routes and moves it to 2; the second finds
    // 2 and lets reports through.
    if (finished && dumping_) {
      if (next < std::size(dumps)) {
        if (!requestDump(dumps[next++])) dumping_ = false;
      } else {
        dumping_ = false;
      }
    }
    if (!dumping_) state_->reportIfChanged();
  }
}

}  // namespace fnd
