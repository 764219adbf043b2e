/*
 * Passes a URL between two processes of the same user and reads back one short answer. listen()
 * binds the socket and starts a thread in serve(), which takes one connection at a time and lets
 * handle() read, decode, answer and post the message to the main run loop. send() is the other
 * end: it writes the encoded message, closes its writing side to mark the end, and reads until the
 * receiver closes. listen() also calls send() with an empty message, to learn whether an existing
 * socket file has a live owner. stop() wakes and joins the thread before the descriptors are
 * closed.
 */
#include "platform/foundation/UrlHandoff.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace fnd {
namespace {

// Bytes are compared as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would be
// negative and count as below 0x20.
bool hasControlCharacters(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

Result<sockaddr_un> addressOf(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The terminating zero must fit too, so a path exactly as long as sun_path is already refused.
  if (text.size() >= sizeof address.sun_path)
    return failure(UrlHandoff::kFailed, "the socket path is too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

// Reads errno, so it must run before another call can overwrite it.
std::string systemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The folder exists, is a real folder of this user, and only this user can enter it.
Status ownFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  struct stat st {};
  // lstat does not follow a link, so a symbolic link in the folder's place fails the S_ISDIR test.
  // It also reports a folder that could not be created, which is why ec is not looked at.
  if (lstat(folder.c_str(), &st) != 0) return failure(UrlHandoff::kFailed, systemError(folder.string()));
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return failure(UrlHandoff::kFailed, folder.string() + " is not a folder of this user");
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0)
    return failure(UrlHandoff::kFailed, systemError("chmod " + folder.string()));
  return success();
}

using Deadline = std::chrono::steady_clock::time_point;

Deadline deadlineIn(int ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// Waits for the descriptor to be readable (or writable) until the deadline.
bool waitFor(int fd, short events, Deadline deadline) {
  pollfd p{fd, events, 0};
  int n;
  do {
    // The time left is worked out anew on each pass, so signals that interrupt poll cannot stretch
    // the wait. Less than one millisecond rounds down to 0 and counts as expired.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    n = poll(&p, 1, static_cast<int>(left.count()));
  } while (n < 0 && errno == EINTR);
  // Also true for an error or a hang-up; the send or recv that follows reports it.
  return n > 0;
}

bool writeAll(int fd, std::string_view bytes, Deadline deadline) {
  while (!bytes.empty()) {
    if (!waitFor(fd, POLLOUT, deadline)) return false;
    // With MSG_NOSIGNAL a peer that has gone makes send fail instead of raising SIGPIPE, which by
    // default ends the process. send may take only part of the bytes; the loop goes on with the
    // rest.
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads until the peer closes its side. None when it sends more than `limit` bytes or has not
// finished by the deadline (a peer that trickles bytes gets no more time than a silent one).
std::optional<std::string> readAll(int fd, std::size_t limit, Deadline deadline) {
  std::string out;
  char buffer[1024];
  for (;;) {
    if (!waitFor(fd, POLLIN, deadline)) return std::nullopt;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > limit) return std::nullopt;
  }
}

}  // namespace

fs::path UrlHandoff::defaultFolder() {
  return AppHome::library() / "Handoff";
}

bool UrlHandoff::isAcceptableURL(std::string_view url) {
  if (url.empty() || url.size() > kMaxMessage || hasControlCharacters(url)) return false;
  auto colon = url.find(':');
  // The scheme needs a letter in front: ":x" and "1a:b" are refused, "a+b:c" passes.
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return false;
  for (char c : url.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

std::string UrlHandoff::encode(const Message& message) {
  return json::dump(Json{{"url", message.url}, {"sourceApplication", message.sourceApplication}});
}

Result<UrlHandoff::Message> UrlHandoff::decode(std::string_view bytes) {
  if (bytes.size() > kMaxMessage) return failure(kRefused, "the message is too long");
  auto parsed = json::parse(bytes);
  if (!parsed || !parsed->is_object()) return failure(kRefused, "the message is not a JSON object");
  auto url = json::string(*parsed, "url");
  if (!url || !isAcceptableURL(*url)) return failure(kRefused, "the message holds no acceptable URL");
  Message message{*url, {}};
  // The key may be missing, and the source then stays empty; if present but not a short text, it
  // refuses the whole message.
  if (json::has(*parsed, "sourceApplication")) {
    auto source = json::string(*parsed, "sourceApplication");
    if (!source || source->size() > kMaxSource || hasControlCharacters(*source))
      return failure(kRefused, "the source application is not a short text");
    message.sourceApplication = *source;
  }
  return message;
}

UrlHandoff::UrlHandoff(fs::path folder) : folder_(std::move(folder)) {}

UrlHandoff::~UrlHandoff() {
  stop();
}

Status UrlHandoff::listen(Receiver receiver) {
  if (isListening()) return failure(kBusy, "already listening");
  if (auto own = ownFolder(folder_); !own) return own;
  const fs::path path = socketPath(folder_);
  auto address = addressOf(path);
  if (!address) return address.error();

  struct stat st {};
  // Only kNoReceiver from the probe allows the unlink; success and every other error count as
  // busy. A file that is not a socket is left in place.
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return failure(kFailed, path.string() + " is not a socket");
    // A live client answers a connection; a stale socket does not and is replaced.
    if (auto probe = send(folder_, Message{}, 1); probe || probe.error().code != kNoReceiver)
      return failure(kBusy, "another client listens on " + path.string());
    ::unlink(path.c_str());
  }

  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return failure(kFailed, systemError("socket"));
  // bind creates the file, and connections are refused until listen runs, so the mode is already
  // 0600 when the first peer can get in.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
    // The error is built before close, which may change errno.
    Error e = failure(errno == EADDRINUSE ? kBusy : kFailed, systemError(path.string()));
    ::close(fd);
    return e;
  }
  if (auto opened = wake_.open(); !opened) {
    ::close(fd);
    ::unlink(path.c_str());
    return failure(kFailed, opened.error().message);
  }
  // Set before the thread starts, because serve() reads fd_; from here on isListening() is true.
  fd_ = fd;
  receiver_ = std::move(receiver);
  thread_ = std::thread([this] { serve(); });
  return success();
}

void UrlHandoff::stop() {
  if (!isListening()) return;
  // The thread must have ended before its descriptors are closed, or it could poll a number
  // already reused for something else. If it is inside handle(), the join waits for that exchange,
  // which its deadline bounds.
  wake_.wake();
  thread_.join();
  ::close(fd_);
  wake_.close();
  fd_ = -1;
  ::unlink(socketPath(folder_).c_str());
}

void UrlHandoff::serve() {
  while (wake_.waitReadable(fd_)) {
    int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    handle(connection);
    ::close(connection);
  }
}

void UrlHandoff::handle(int connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  // A peer of another user gets no answer; its send() reads an empty text and reports kRefused.
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) return;
  // One deadline for the whole exchange, so that a slow peer cannot keep the next one waiting.
  const Deadline deadline = deadlineIn(kConnectionDeadlineMs);
  auto bytes = readAll(connection, kMaxMessage, deadline);
  if (!bytes) {
    writeAll(connection, "refused: too long or incomplete\n", deadline);
    return;
  }
  if (bytes->empty()) return;  // a liveness probe
  auto message = decode(*bytes);
  if (!message) {
    writeAll(connection, "refused: " + message.error().message + "\n", deadline);
    return;
  }
  // "ok" means the message was accepted, not that the receiver has run. The posted block holds
  // copies of the receiver and the message, so it does not touch this object, which may be gone by
  // then.
  writeAll(connection, "ok\n", deadline);
  RunLoop::main().post([receiver = receiver_, m = *message] {
    if (receiver) receiver(m);
  });
}

Status UrlHandoff::send(const fs::path& folder, const Message& message, double timeoutSeconds) {
  const fs::path path = socketPath(folder);
  auto address = addressOf(path);
  if (!address) return address.error();
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return failure(kFailed, systemError("socket"));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
    // ENOENT means there is no socket file, ECONNREFUSED that a file is there but nobody listens
    // on it.
    if (errno == ENOENT || errno == ECONNREFUSED) return failure(kNoReceiver, "no client is running");
    return failure(kFailed, systemError(path.string()));
  }
  const Deadline deadline = deadlineIn(static_cast<int>(timeoutSeconds * 1000));
  // An empty message is only a question whether somebody listens.
  if (!message.url.empty() && !writeAll(fd, encode(message), deadline))
    return failure(kFailed, "the running client did not take the message");
  ::shutdown(fd, SHUT_WR);
  auto answer = readAll(fd, 256, deadline);
  // For a probe the successful connect is the answer, whatever readAll returned.
  if (message.url.empty()) return success();
  if (!answer) return failure(kFailed, "the running client did not answer");
  if (*answer != "ok\n") {
    std::string reason = *answer;
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    return failure(kRefused, reason.empty() ? "refused" : reason);
  }
  return success();
}

}  // namespace fnd
