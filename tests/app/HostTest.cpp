/*
 * Runs the built host program as a real child process and checks its exit status, its messages and
 * the files it leaves. Host starts the child, gathers its standard error in one growing string and
 * collects its exit status. The tests mostly wait for a message that shows the client is up, then
 * send a signal or start a second process on the same home folder. Each home is a fresh temporary
 * folder, so clients of different tests do not meet.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/render/Bitmap.hpp"
#include "tests/app/StandinBundle.hpp"
#include "tests/support/AppTest.hpp"

namespace {

namespace fs = std::filesystem;

// The host program run as a child, its standard error read through a pipe.
class Host {
 public:
  explicit Host(std::vector<std::string> args) {
    args.insert(args.begin(), ZEVO_APP_PATH);
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so the list must be complete before they are
    // taken and must live until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    EXPECT_EQ(posix_spawn(&pid_, ZEVO_APP_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end; while it held one, reading would never reach
    // the end of the pipe after the child had gone.
    close(fds[1]);
    err_ = fds[0];
  }
  ~Host() {
    // A test that stops at a failed ASSERT still ends its child here. Once the status has been
    // collected the pid may belong to another process, so it is no longer signalled.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(err_);
  }

  // Reads standard error until it holds `text` or `seconds` have passed: a long stop for a client
  // that hangs, which a loaded machine must not reach while the client is only slow to start.
  bool waitForOutput(const std::string& text, double seconds = 60) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Searches everything read so far, so a text that came earlier matches at once and one split
    // over two reads is still found.
    while (output_.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{err_, POLLIN, 0};
      // Waits at most 100 ms at a time, so that the deadline is checked even when the child is
      // silent.
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[512];
      ssize_t n = read(err_, buffer, sizeof buffer);
      // At the end of the pipe no more can come, so the wait ends before its deadline.
      if (n <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    return output_.find(text) != std::string::npos;
  }
  // The exit status, or -1 when it ended by a signal.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    // Unless the output holds an empty line, this reads on to the end of the pipe.
    waitForOutput("\n\n");  // drain what is left
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The exit status once the process has ended within `seconds`; none while it still runs.
  std::optional<int> exitWithin(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Checks at least once, however short `seconds` is. WNOHANG makes waitpid return 0 while the
    // child runs. The status can be collected only once, so callers ask ended() first.
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        waitForOutput("\n\n");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      // Serves as the pause between two checks and keeps collecting output meanwhile.
      waitForOutput("\n\n\n", 0.05);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }
  bool ended() const { return exited_; }
  // Only sends the signal; wait() must follow to collect the end, and no signal may be sent after
  // that.
  void signal(int sig) { kill(pid_, sig); }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  // True once waitpid has collected the child.
  bool exited_ = false;
  std::string output_;
};

TEST(Host, RefusesABundleWithoutAReadableConfiguration) {
  fs::path bundle = zt::makeTempDir("zevo-bundle");
  fs::path home = zt::makeTempDir("zevo-home");
  {
    Host host({"--home", home.string(), "--bundle", bundle.string()});
    EXPECT_EQ(host.wait(), 2);
    EXPECT_NE(host.output().find("config.plist"), std::string::npos) << host.output();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next host starts.
  std::ofstream(bundle / "config.plist") << "not a property list";
  {
    Host host({"--home", home.string(), "--bundle", bundle.string()});
    EXPECT_EQ(host.wait(), 2);
  }
  fs::remove_all(bundle);
  fs::remove_all(home);
}

TEST(Host, RunsUntilInterruptedOrTerminatedAndStopsCleanly) {
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    fs::path home = zt::makeTempDir("zevo-home");
    Host host({"--home", home.string(), "--bundle", zt::builtBundle().string()});
    // The signal is sent only once the client reports that it runs.
    ASSERT_TRUE(host.waitForOutput("zevo: running")) << host.output();
    EXPECT_TRUE(fs::is_directory(home / "Documents"));
    host.signal(sig);
    // A client killed by the signal itself would give -1; 0 means that it handled the signal and
    // left by itself.
    EXPECT_EQ(host.wait(), 0);
    EXPECT_NE(host.output().find("zevo: stopped"), std::string::npos);
    fs::remove_all(home);
  }
}

TEST(Host, WritesWhatTheScreenShowsOnceStartUpSettledAndEnds) {
  fs::path home = zt::makeTempDir("zevo-home");
  fs::path shot = home / "shot.png";
  Host host({"--home", home.string(), "--bundle", zt::builtBundle().string(), "--snapshot", shot.string()});
  EXPECT_EQ(host.wait(), 0) << host.output();
  // A PNG of the screen at its scale: 320 x 568 points, 2 pixels each.
  auto bytes = fnd::readFile(shot);
  ASSERT_TRUE(bytes) << host.output();
  // A PNG has its width in bytes 16 to 19 and its height in bytes 20 to 23, so both checks below
  // need 24 bytes.
  ASSERT_GE(bytes->size(), 24u);
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    auto b = [&](std::size_t i) {
      // Through unsigned char first, since a byte such as 0x80 may be negative as a char and would
      // spoil the sum.
      return static_cast<unsigned>(static_cast<unsigned char>((*bytes)[at + i]));
    };
    // Highest byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 1136u);
  // The application's root screen, not an empty (black) screen.
  auto picture = render::Bitmap::readPng(shot);
  ASSERT_TRUE(picture);
  const auto middle = picture->pixel(320, 568);
  // The three channels must add up to more than 600 of the possible 765.
  EXPECT_GT(int{middle.r} + middle.g + middle.b, 3 * 200) << "a light page in the middle";

  // The target is a folder, so no picture can be written there and the host must end with 1.
  Host refused({"--home", home.string(), "--bundle", zt::builtBundle().string(), "--snapshot",
                (home / "Documents").string()});
  EXPECT_EQ(refused.wait(), 1);
  EXPECT_NE(refused.output().find("no snapshot written"), std::string::npos) << refused.output();
  fs::remove_all(home);
}

TEST(Host, ASecondStartHandsItsUrlToTheRunningClientAndEnds) {
  fs::path home = zt::makeTempDir("zevo-home");
  const std::string bundle = zt::builtBundle().string();
  Host running({"--home", home.string(), "--bundle", bundle});
  // The first client must be up before the second starts, so that it is clear which one receives
  // the URL.
  ASSERT_TRUE(running.waitForOutput("zevo: running")) << running.output();

  Host second({"--home", home.string(), "--bundle", bundle, "--open-url",
               "wx5e8c1a3f7d902b46://oauth?errCode=0&code=s3cr3t", "--source-application",
               "zevo.outside.wechat"});
  EXPECT_EQ(second.wait(), 0) << second.output();
  EXPECT_NE(second.output().find("handed to the running client"), std::string::npos) << second.output();
  ASSERT_TRUE(running.waitForOutput("incoming URL (wx5e8c1a3f7d902b46) from zevo.outside.wechat"))
      << running.output();
  // The running client may log the scheme and the source, but not the code from the query.
  EXPECT_EQ(running.output().find("s3cr3t"), std::string::npos) << "the code is the user's";

  Host malformed({"--home", home.string(), "--bundle", bundle, "--open-url", "no scheme here"});
  // A URL without a scheme is refused with 2 even though a client is there to take it.
  EXPECT_EQ(malformed.wait(), 2);
  running.signal(SIGTERM);
  EXPECT_EQ(running.wait(), 0);
  // A client that ends in order leaves no socket behind.
  EXPECT_FALSE(fs::exists(home / "Library/Handoff/url.sock"));
  fs::remove_all(home);
}

// Several starts at the same moment on one home: one client runs, the others hand it their URLs
// and end; a start without a URL while a client runs ends with a message.
TEST(Host, StartsAtTheSameMomentOnOneHomeGiveOneClient) {
  std::unique_ptr<standin::StandinServer> server;
  const fs::path bundle = zt::startStandinWithBundle(server);
  ASSERT_FALSE(bundle.empty());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    fs::path home = zt::makeTempDir("zevo-home");
    // Held by pointer because a Host must not be copied: each copy would kill the child and close
    // the pipe in its destructor.
    std::vector<std::unique_ptr<Host>> starts;
    for (const char* url : {"zevo://one", "zevo://two", "zevo://three"})
      starts.push_back(std::make_unique<Host>(
          std::vector<std::string>{"--home", home.string(), "--bundle", bundle.string(), "--open-url", url}));
    // Two of them hand their URL over and end; the one left is the client.
    std::vector<Host*> running;
    int handedOver = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      // Rebuilt in every pass, so after the last pass it holds just the starts that had not ended
      // when checked. Those that ended earlier are skipped and counted once. If two end in the
      // same pass, `handedOver` goes from 0 to 2 and one start is left; if all three end, it
      // reaches 3 and the check below fails.
      running.clear();
      for (auto& start : starts) {
        if (start->ended()) continue;
        if (auto status = start->exitWithin(0.05)) {
          EXPECT_EQ(*status, 0) << start->output();
          EXPECT_NE(start->output().find("handed to the running client"), std::string::npos) << start->output();
          ++handedOver;
        } else {
          running.push_back(start.get());
        }
      }
    } while (handedOver < 2 && std::chrono::steady_clock::now() < end);
    ASSERT_EQ(handedOver, 2);
    ASSERT_EQ(running.size(), 1u);
    Host* client = running[0];
    ASSERT_TRUE(client->waitForOutput("zevo: running")) << client->output();
    // It takes the two URLs handed over.
    auto taken = [&] {
      const std::string& text = client->output();
      int count = 0;
      // Each search begins one character after the last match, so every message counts once.
      for (auto at = text.find("incoming URL (zevo)"); at != std::string::npos;
           at = text.find("incoming URL (zevo)", at + 1))
        ++count;
      return count;
    };
    end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (taken() < 2 && std::chrono::steady_clock::now() < end) client->waitForOutput("\n\n\n", 0.1);
    // Exactly two: the URL the client was itself started with must not show up as an incoming one.
    EXPECT_EQ(taken(), 2) << client->output();

    Host another({"--home", home.string(), "--bundle", bundle.string()});
    EXPECT_EQ(another.wait(), 1);
    EXPECT_NE(another.output().find("another client is running for this home"), std::string::npos)
        << another.output();
    client->signal(SIGTERM);
    EXPECT_EQ(client->wait(), 0);
    fs::remove_all(home);
  }
}

}  // namespace
