// The cold start of the client: from the start of the host process to the three-tab root
// (the host reports "zevo: running" once the launch has built it), against the loopback
// stand-in, beside the device log-in round trip alone in this process. The difference is what
// start-up costs on top of the one request it waits for. And the cold start up to the home page
// shown: a new process of this benchmark (started with --home-shown) starts the client as the
// host does, headless, and reports once the home tab's screen is in the window with the
// stand-in's page laid out in it.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterView.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "tools/standin/StandinServer.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One stand-in with its sample content, and a bundle whose configuration names it, for the
// whole run.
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
    // The stand-in's sample content, which the home page shows.
    fs::copy(ZEVO_STANDIN_DATA, root / "standin", fs::copy_options::recursive);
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

// Starts a program headless (without a display), waits for its reports `markers` on the
// standard error, and ends it. Answers the seconds from the spawn to each report (negative for
// one that never came).
std::vector<double> coldStart(const std::string& program, std::vector<std::string> args,
                              const std::vector<std::string>& markers) {
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
      env.push_back(*e);
  env.push_back(nullptr);

  std::vector<double> seconds(markers.size(), -1);
  int fds[2];
  if (pipe(fds) != 0) return seconds;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  auto start = Clock::now();
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string output;
  while (spawned == 0 && Clock::now() - start < std::chrono::seconds(20)) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    const double now = std::chrono::duration<double>(Clock::now() - start).count();
    for (std::size_t i = 0; i < markers.size(); ++i)
      if (seconds[i] < 0 && output.find(markers[i]) != std::string::npos) seconds[i] = now;
    if (std::all_of(seconds.begin(), seconds.end(), [](double s) { return s >= 0; })) break;
  }
  close(fds[0]);
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return seconds;
}

double coldStart(const fs::path& home) {
  return coldStart(ZEVO_APP_PATH, {"--home", home.string(), "--bundle", setting().bundle.string()},
                   {"zevo: running"})[0];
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

constexpr const char* kHomeShownOption = "--home-shown";
constexpr const char* kLaunchedMarker = "bench: launched";
constexpr const char* kHomeShownMarker = "bench: home page shown";
std::string selfPath;

// From a new process with a fresh home each time: the client launched (the three-tab root
// built, as the host has it when it reports "zevo: running") and the home page shown. The
// medians of both and of the wait between them (the home page's request and its layout) are
// reported.
void BM_ColdStartToHomePage(benchmark::State& state) {
  std::vector<double> launched, shown, between;
  int run = 0;
  for (auto _ : state) {
    const fs::path home = setting().root / ("page-home-" + std::to_string(run++));
    const auto times = coldStart(selfPath, {kHomeShownOption, home.string(), setting().bundle.string()},
                                 {kLaunchedMarker, kHomeShownMarker});
    if (times[0] < 0 || times[1] < 0) {
      state.SkipWithError(times[0] < 0 ? "the client did not launch" : "the home page was not shown");
      break;
    }
    launched.push_back(times[0]);
    shown.push_back(times[1]);
    between.push_back(times[1] - times[0]);
    state.SetIterationTime(times[1]);
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  };
  state.counters["launched_ms"] = median(launched) * 1000;
  state.counters["home_page_ms"] = median(shown) * 1000;
  state.counters["page_after_launch_ms"] = median(between) * 1000;
}
BENCHMARK(BM_ColdStartToHomePage)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The home tab's screen when it is the one shown in the window.
std::shared_ptr<MasterViewController> shownHome() {
  auto window = ui::Application::shared().keyWindow();
  if (!window || window->isHidden()) return nullptr;
  ui::ViewControllerRef shown = window->rootViewController();
  for (int depth = 0; shown && depth < 4; ++depth) {
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(shown)) {
      shown = tabs->selectedViewController();
    } else if (auto stack = std::dynamic_pointer_cast<ui::NavigationController>(shown)) {
      shown = stack->topViewController();
    } else {
      break;
    }
  }
  auto home = std::dynamic_pointer_cast<MasterViewController>(shown);
  if (!home || !home->isViewLoaded() || home->view()->window() != window) return nullptr;
  return home;
}

// The child of BM_ColdStartToHomePage: the client's start as the host makes it, then the
// report once the home page is laid out with the service's page.
int homeShown(const char* home, const char* bundle) {
  fnd::RunLoop& loop = fnd::RunLoop::main();
  fnd::AppHome::setUp(home, bundle);
  ui::Application& app = ui::Application::shared();
  registerHomeScreens();
  app.setDelegate(makeAppDelegate());
  app.launch();
  std::cerr << kLaunchedMarker << std::endl;
  const bool shown = loop.runUntil(
      [] {
        auto page = shownHome();
        return page && page->masterView() && page->masterView()->areaItem() != nullptr;
      },
      20);
  if (shown) std::cerr << kHomeShownMarker << std::endl;
  app.setDelegate(nullptr);
  return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kHomeShownOption) return homeShown(argv[2], argv[3]);
  selfPath = fs::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
