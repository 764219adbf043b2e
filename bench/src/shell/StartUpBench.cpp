// The cold start of the client: from the start of the host process to the three-tab root
// (the host reports "zevo: running" once the launch has built it), against the loopback
// stand-in, beside the device log-in round trip alone in this process. The difference is what
// start-up costs on top of the one request it waits for.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/service/ZEVO_API.hpp"
#include "tools/standin/StandinServer.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One stand-in, and a bundle whose configuration names it, for the whole run.
struct Setting {
  fs::path root;
  fs::path bundle;
  fnd::Json config;
  std::unique_ptr<standin::StandinServer> server;

  Setting() {
    fnd::RunLoop::main();
    root = fs::temp_directory_path() / ("zevo-startup-bench-" + std::to_string(::getpid()));
    bundle = root / "bundle";
    fs::create_directories(root);
    fs::copy(ZEVO_BUNDLE_DIR, bundle, fs::copy_options::recursive);
    auto settings = standin::Settings::load(bundle / "config.plist");
    if (!settings) std::abort();
    server = std::make_unique<standin::StandinServer>(*settings, root / "standin");
    if (!server->start(0)) std::abort();
    auto read = fnd::plist::readFile(bundle / "config.plist");
    if (!read) std::abort();
    config = *read;
    config["netserver"] = server->baseUrl();
    if (!fnd::plist::writeFile(bundle / "config.plist", config)) std::abort();
  }
  ~Setting() {
    server->stop();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

// Starts the host headless with a fresh home, waits for its report that start-up is done,
// and ends it. Answers the seconds from the spawn to the report (negative when it never came).
double coldStart(const fs::path& home) {
  std::vector<std::string> args = {ZEVO_APP_PATH, "--home", home.string(), "--bundle",
                                   setting().bundle.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
      env.push_back(*e);
  env.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  auto start = Clock::now();
  int spawned = posix_spawn(&pid, ZEVO_APP_PATH, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  double seconds = -1;
  std::string output;
  while (spawned == 0 && Clock::now() - start < std::chrono::seconds(20)) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (output.find("zevo: running") != std::string::npos) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
  }
  close(fds[0]);
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return seconds;
}

void BM_ColdStartToTabRoot(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    fs::path home = setting().root / ("home-" + std::to_string(run++));
    double seconds = coldStart(home);
    if (seconds < 0) {
      state.SkipWithError("the host did not report its start");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ColdStartToTabRoot)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The device log-in alone: a fresh service client sends it and the reply comes back on the
// main queue.
void BM_DeviceLogInRoundTrip(benchmark::State& state) {
  const auto& config = setting().config;
  fnd::AppHome::setUp(setting().root / "home-login", setting().bundle);
  auto text = [&](const char* key) -> ZEVO_API::Text { return config.value(key, std::string()); };
  for (auto _ : state) {
    ZEVO_API::resetService();
    bool answered = false;
    auto start = Clock::now();
    ZEVO_API::setTestDomain(text("netserver"));
    ZEVO_API::initAPI(text("appid"), text("devid"), text("clienttype"), text("accesstype"), text("appsecret"),
                      std::string("bench"), text("pcode"),
                      [&](const std::optional<std::string>& body, const std::optional<ServiceError>&) {
                        answered = body.has_value();
                      });
    fnd::RunLoop::main().runUntil([&] { return answered; }, 10);
    if (!answered) {
      state.SkipWithError("the device log-in did not answer");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_DeviceLogInRoundTrip)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
