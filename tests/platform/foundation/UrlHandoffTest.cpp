/*
 * Checks the handing of a URL from a newly started process to one already running, over a Unix
 * socket in a private folder. A listener answers each sender and passes accepted messages to a
 * handler, which records them once the run loop turns. Some tests use the normal send call; others
 * open raw sockets to deliver malformed bytes, to stall, or to leave a dead socket file behind.
 * Error codes tell apart a busy listener, no receiver, a refused message and a failed setup.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/UrlHandoff.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;
using fnd::UrlHandoff;

// Uses lstat so that a symbolic link is judged itself, not its target. Gives -1 when the path
// cannot be examined, which equals no permission value.
int permissionsOf(const fs::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// Sends raw bytes to the socket and answers what came back.
std::string sendRaw(const fs::path& folder, const std::string& bytes) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  // Zeroed first, so the path copied in below is followed by a terminating NUL.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = UrlHandoff::socketPath(folder).string();
  std::copy(path.begin(), path.end(), address.sun_path);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return "no connection";
  }
  std::size_t sent = 0;
  // send() may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
  // closed peer into an error return instead of SIGPIPE. After a failure the function still goes
  // on to read, since a refusal may have come before everything was sent.
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  // Closes only the sending direction: the receiver sees the end of the message while the answer
  // can still come back.
  shutdown(fd, SHUT_WR);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return answer;
}

class UrlHandoffTest : public zt::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    folder = UrlHandoff::defaultFolder();
  }
  void listen(UrlHandoff& handoff) {
    ASSERT_TRUE(handoff.listen(
        [this](const UrlHandoff::Message& m) { received.push_back(m.sourceApplication + " " + m.url); }));
  }
  fs::path folder;
  std::vector<std::string> received;
};

TEST_F(UrlHandoffTest, ASecondStartHandsItsUrlToTheRunningOne) {
  UrlHandoff running(folder);
  listen(running);
  // Folder and socket are open to their owner alone.
  EXPECT_EQ(permissionsOf(folder), 0700);
  EXPECT_EQ(permissionsOf(UrlHandoff::socketPath(folder)), 0600);

  auto handed = UrlHandoff::send(folder, {"wx5e8c1a3f7d902b46://share?errCode=0", "zevo.outside.wechat"});
  ASSERT_TRUE(handed) << handed.error().message;
  ASSERT_TRUE(UrlHandoff::send(folder, {"zevo://open?id=7", ""}));
  // Both sends were answered before the test's run loop had turned, so an answer does not wait for
  // the handler. The handler's calls are collected here.
  ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received, (std::vector<std::string>{"zevo.outside.wechat wx5e8c1a3f7d902b46://share?errCode=0",
                                                " zevo://open?id=7"}));

  // A second listener on the same home is turned away; once the first stops, nobody listens.
  UrlHandoff second(folder);
  auto busy = second.listen([](const UrlHandoff::Message&) {});
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().code, UrlHandoff::kBusy);
  // Stopping also removes the socket file, so a later sender finds no receiver.
  running.stop();
  EXPECT_FALSE(fs::exists(UrlHandoff::socketPath(folder)));
  EXPECT_EQ(UrlHandoff::send(folder, {"zevo://x", ""}).error().code, UrlHandoff::kNoReceiver);
}

TEST_F(UrlHandoffTest, MalformedOrOversizedMessagesAreRefused) {
  UrlHandoff running(folder);
  listen(running);
  // The padding alone is as long as the limit, so the scheme and the encoding push the message
  // over it.
  const std::string tooLong = UrlHandoff::encode({"zevo://" + std::string(UrlHandoff::kMaxMessage, 'a'), ""});
  // In order: not JSON, not an object, no url, a url that is not a string, no scheme, an empty
  // scheme, a line break in the url, a scheme starting with a digit, a source that is not a
  // string, a source one character too long, and the oversized message.
  for (const std::string& bytes :
       {std::string("zevo://plain-text"), std::string("[\"zevo://x\"]"), std::string("{\"source\":\"x\"}"),
        std::string("{\"url\":7}"), std::string("{\"url\":\"no scheme\"}"), std::string("{\"url\":\"://x\"}"),
        std::string("{\"url\":\"zevo://a\\nb\"}"), std::string("{\"url\":\"1x://a\"}"),
        std::string("{\"url\":\"zevo://a\",\"sourceApplication\":5}"),
        UrlHandoff::encode({"zevo://a", std::string(UrlHandoff::kMaxSource + 1, 's')}), tooLong}) {
    SCOPED_TRACE(bytes.substr(0, 60));
    // rfind with position 0 looks only at the start, so this asks whether the answer begins with
    // "refused".
    EXPECT_EQ(sendRaw(folder, bytes).rfind("refused", 0), 0u);
  }
  auto refused = UrlHandoff::send(folder, {"zevo://a\tb", ""});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, UrlHandoff::kRefused);
  // The receiver still works after all that, and nothing malformed got through.
  EXPECT_EQ(sendRaw(folder, UrlHandoff::encode({"zevo://fine", "t"})), "ok\n");
  ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
  // Gives a wrongly accepted message time to reach the handler before the exact comparison.
  fnd::RunLoop::main().runFor(0.05);
  EXPECT_EQ(received, std::vector<std::string>{"t zevo://fine"});
}

// A peer that sends a byte now and then gets one deadline for the whole exchange, not one per
// byte: a start handing its URL over meanwhile is still answered in its time.
TEST_F(UrlHandoffTest, ASlowPeerDoesNotHoldTheReceiver) {
  UrlHandoff running(folder);
  listen(running);
  std::thread slow([&] {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = UrlHandoff::socketPath(folder).string();
    std::copy(path.begin(), path.end(), address.sun_path);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      // Up to 40 bytes at 250 ms apart would take 10 seconds, twice the 5 seconds allowed to the
      // send below. The loop ends early once the receiver closes the connection and send() fails.
      for (int i = 0; i < 40 && send(fd, "{", 1, MSG_NOSIGNAL) == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    close(fd);
  });
  // Lets the slow peer connect first, so that the real sender has to wait behind it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto handed = UrlHandoff::send(folder, {"zevo://after-the-slow-one", ""}, 5);
  EXPECT_TRUE(handed) << handed.error().message;
  slow.join();
  ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<std::string>{" zevo://after-the-slow-one"});
}

TEST_F(UrlHandoffTest, AStaleSocketIsReplacedAndAForeignFolderRefused) {
  // A client that died leaves its socket behind.
  fs::create_directories(folder);
  {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = UrlHandoff::socketPath(folder).string();
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing a bound socket does not delete its file, and this one never listened, so connecting
    // to it is refused.
    close(fd);
  }
  // Widened on purpose: the listener below has to bring an existing folder back to 0700.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(UrlHandoff::send(folder, {"zevo://x", ""}).error().code, UrlHandoff::kNoReceiver);
  {
    UrlHandoff running(folder);
    listen(running);
    EXPECT_EQ(permissionsOf(folder), 0700);
    EXPECT_TRUE(UrlHandoff::send(folder, {"zevo://x", ""}));
  }

  // A folder that is a link elsewhere, or a plain file in the socket's place, is not used.
  fs::path elsewhere = zt::makeTempDir("zevo-elsewhere");
  fs::remove_all(folder);
  fs::create_directory_symlink(elsewhere, folder);
  UrlHandoff linked(folder);
  EXPECT_EQ(linked.listen([](const UrlHandoff::Message&) {}).error().code, UrlHandoff::kFailed);
  // Removes the link and not the directory it points to, which is deleted separately at the end.
  fs::remove(folder);
  fs::create_directories(folder);
  { std::ofstream(UrlHandoff::socketPath(folder)) << "x"; }
  // The plain file must make listen() fail; only a leftover socket, as above, may be replaced.
  UrlHandoff blocked(folder);
  EXPECT_EQ(blocked.listen([](const UrlHandoff::Message&) {}).error().code, UrlHandoff::kFailed);
  fs::remove_all(elsewhere);
}

}  // namespace
