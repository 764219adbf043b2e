#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/foundation/Result.hpp"
#include "platform/foundation/WakePipe.hpp"

namespace fnd {

namespace fs = std::filesystem;

// Hands a URL from a second start of the program to the one already running, over a Unix
// socket in a folder of the home. The folder is the owner's alone (0700), the socket 0600,
// and the receiver checks that the peer runs as the same user before it reads a byte.
// A message is one JSON object {"url", "sourceApplication"} of at most kMaxMessage bytes;
// anything else is refused.
class UrlHandoff {
 public:
  struct Message {
    std::string url;
    std::string sourceApplication;
  };
  using Receiver = std::function<void(const Message&)>;

  static constexpr std::size_t kMaxMessage = 8192;
  static constexpr std::size_t kMaxSource = 256;
  // The time the receiver gives one connection, from accepting it to its answer.
  static constexpr int kConnectionDeadlineMs = 2000;
  // Error codes of send() and listen().
  static constexpr int kNoReceiver = 1;  // nobody listens: the caller is the first client
  static constexpr int kRefused = 2;     // the receiver turned the message down
  static constexpr int kBusy = 3;        // listen(): another client already listens
  static constexpr int kFailed = 4;      // the folder or the socket could not be used

  // home/Library/Handoff
  static fs::path defaultFolder();
  static fs::path socketPath(const fs::path& folder) { return folder / "url.sock"; }

  explicit UrlHandoff(fs::path folder);
  ~UrlHandoff();
  UrlHandoff(const UrlHandoff&) = delete;
  UrlHandoff& operator=(const UrlHandoff&) = delete;

  // Starts taking messages; each accepted one goes to `receiver` on the main queue.
  // A socket left behind by a client that died is replaced.
  Status listen(Receiver receiver);
  void stop();
  bool isListening() const { return fd_ >= 0; }

  // Hands the message to the client listening in `folder` and waits for its answer.
  static Status send(const fs::path& folder, const Message& message, double timeoutSeconds = 5);

  static std::string encode(const Message& message);
  static Result<Message> decode(std::string_view bytes);
  // A URL worth handing on: a scheme, no control characters, not over the size limit.
  static bool isAcceptableURL(std::string_view url);

 private:
  void serve();
  void handle(int connection);

  fs::path folder_;
  Receiver receiver_;
  int fd_ = -1;
  WakePipe wake_;
  std::thread thread_;
};

}  // namespace fnd
