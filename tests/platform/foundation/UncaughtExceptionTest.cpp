#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UncaughtException.hpp"
#include "tests/support/AppTest.hpp"

namespace {

[[gnu::noinline]] void faultyWork(int kind) {
  if (kind == 0) throw std::runtime_error("磁盘已满");
  if (kind == 1) throw 42;
  std::terminate();
}

class UncaughtExceptionTest : public zt::AppTest {
 protected:
  // Runs `work` in a child process with the reporter installed; returns the signal that
  // ended the child (0 when it exited).
  int crash(const std::function<void()>& work) {
    pid_t pid = fork();
    if (pid == 0) {
      fnd::installUncaughtExceptionLogger();
      fnd::setUncaughtExceptionHandler([](const fnd::UncaughtException& e) {
        std::ofstream(fnd::AppHome::tmp() / "handled") << e.name << "|" << e.reason;
      });
      work();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  std::string log() { return fnd::readFile(fnd::uncaughtExceptionLog()).valueOr(""); }
  std::string handled() { return fnd::readFile(home() / "tmp" / "handled").valueOr(""); }
};

TEST_F(UncaughtExceptionTest, ReportsReasonNameAndTheStackAtTheThrowBeforeTheProcessEnds) {
  struct Case {
    int kind;
    std::string name, reason;
  };
  const Case cases[] = {
      {0, "std::runtime_error", "磁盘已满"},
      {1, "int", ""},
      {2, "std::terminate", "terminate called without an active exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(fnd::uncaughtExceptionLog());
    // Work of the run loop, on a thread of its own so that no test harness catches it.
    int signal = crash([&] {
      std::thread([&] {
        fnd::RunLoop::main().post([&] { faultyWork(c.kind); });
        fnd::RunLoop::main().runOnce();
      }).join();
    });
    EXPECT_EQ(signal, SIGABRT);
    std::string report = log();
    EXPECT_NE(
        report.find("Exception reason:" + c.reason + "\nException name: " + c.name + "\nException stack: ("),
        std::string::npos)
        << report;
    // Nothing caught it on the way: the stack still holds the run loop's turn.
    EXPECT_NE(report.find("fnd::RunLoop::runQueued()"), std::string::npos) << report;
    EXPECT_EQ(handled(), c.name + "|" + c.reason);
  }
}

TEST_F(UncaughtExceptionTest, KeepsTheEarlierReports) {
  for (int i = 0; i < 2; ++i) crash([] { std::thread([] { faultyWork(0); }).join(); });
  std::string report = log();
  auto first = report.find("磁盘已满");
  ASSERT_NE(first, std::string::npos) << report;
  EXPECT_NE(report.find("磁盘已满", first + 1), std::string::npos) << report;
}

}  // namespace
