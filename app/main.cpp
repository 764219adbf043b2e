// zevo: the client host. Sets up the home and the bundle, reads the configuration, installs the
// reporter of uncaught exceptions, makes the application with the shell's delegate and launches
// it, shows the screen in a desktop window (headless without a display), and runs the main run
// loop until SIGINT, SIGTERM, the window closes or the application exits. With --snapshot it
// writes what the screen shows once start-up has settled, and ends. With --open-url it hands the
// URL to the client already running for the same home and ends, or, when none runs, starts with
// the URL as its launch option. One client runs per home: a second start without a URL ends.
//   zevo [--home DIR] [--bundle DIR] [--snapshot FILE] [--open-url URL] [--source-application TEXT]
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopHost.hpp"
#include "app/HomeLock.hpp"
#include "app/LaunchScreen.hpp"
#include "app/ScreenSnapshot.hpp"
#include "app/SignalStop.hpp"
#include "app/UrlIntake.hpp"
#include "app/WindowLifeCycle.hpp"
#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UncaughtException.hpp"
#include "platform/foundation/UrlHandoff.hpp"
#include "platform/media/Player.hpp"
#include "platform/ui/Application.hpp"
#include "src/account/AccountScreens.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/commerce/CommerceScreens.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/library/LibraryScreens.hpp"
#include "src/library/SettingsScreens.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/live/pages/LivePageScreens.hpp"
#include "src/live/timeline/LiveTimeLineScreens.hpp"
#include "src/player/VideoPlayerViewController.hpp"
#include "src/shell/AppDelegateFactory.hpp"

namespace {

struct Options {
  fnd::fs::path home;
  fnd::fs::path bundle;
  std::optional<fnd::fs::path> snapshot;
  ui::LaunchOptions launch;
};

// Each option takes one value.
struct Option {
  const char* name;
  const char* value;
  std::function<void(Options&, const std::string&)> apply;
};

const std::vector<Option>& knownOptions() {
  static const std::vector<Option> options = {
      {"--home", "DIR", [](Options& o, const std::string& v) { o.home = v; }},
      {"--bundle", "DIR", [](Options& o, const std::string& v) { o.bundle = v; }},
      {"--snapshot", "FILE", [](Options& o, const std::string& v) { o.snapshot = v; }},
      {"--open-url", "URL", [](Options& o, const std::string& v) { o.launch.url = v; }},
      {"--source-application", "TEXT",
       [](Options& o, const std::string& v) { o.launch.sourceApplication = v; }},
  };
  return options;
}

std::string usage() {
  std::string out = "usage: zevo";
  for (const auto& option : knownOptions()) out += std::string(" [") + option.name + " " + option.value + "]";
  return out;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options{
      fnd::AppHome::defaultHome(), fnd::AppHome::defaultBundle("/proc/self/exe"), std::nullopt, {}};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const Option* known = nullptr;
    for (const auto& option : knownOptions())
      if (arg == option.name) known = &option;
    if (!known || i + 1 >= argc) return std::nullopt;
    known->apply(options, argv[++i]);
  }
  return options;
}

// Takes the home for this process, or, while another client holds it, hands the URL of this
// start over to that client (which may still be starting: it is asked again for a while).
// Answers the exit status when this start ends here.
std::optional<int> takeHomeOrHandOver(HomeLock& lock, const ui::LaunchOptions& launch) {
  constexpr auto kPatience = std::chrono::seconds(10);
  const auto end = std::chrono::steady_clock::now() + kPatience;
  std::string lastError;
  for (;;) {
    switch (lock.take()) {
      case HomeLock::Outcome::Taken:
        return std::nullopt;
      case HomeLock::Outcome::Failed:
        std::cerr << "zevo: cannot hold the home: " << lock.error() << "\n";
        return 1;
      case HomeLock::Outcome::HeldByAnother:
        break;
    }
    if (launch.url.empty()) {
      std::cerr << "zevo: another client is running for this home; this one ends\n";
      return 1;
    }
    auto handed =
        fnd::UrlHandoff::send(fnd::UrlHandoff::defaultFolder(), {launch.url, launch.sourceApplication});
    if (handed) {
      std::cerr << "zevo: the URL was handed to the running client\n";
      return 0;
    }
    if (handed.error().code == fnd::UrlHandoff::kRefused) {
      std::cerr << "zevo: the running client refused the URL (" << handed.error().message << ")\n";
      return 1;
    }
    lastError = handed.error().message;
    if (std::chrono::steady_clock::now() >= end) {
      std::cerr << "zevo: another client is running for this home and did not take the URL (" << lastError
                << "); this one ends\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << usage() << "\n";
    return 2;
  }
  fnd::RunLoop& loop = fnd::RunLoop::main();
  SignalStop signals;

  fnd::AppHome::setUp(options->home, options->bundle);
  fnd::installUncaughtExceptionLogger();
  auto config = fnd::plist::readFile(fnd::AppHome::bundleResource("config.plist"));
  if (!config || !config->is_object()) {
    std::cerr << "zevo: cannot read config.plist in the bundle " << options->bundle << ": "
              << (config ? "not a dictionary" : config.error().message) << "\n";
    return 2;
  }
  if (!options->launch.url.empty() && !fnd::UrlHandoff::isAcceptableURL(options->launch.url)) {
    std::cerr << "zevo: --open-url needs a URL with a scheme and without control characters\n";
    return 2;
  }
  // One client per home: a start that finds another client hands its URL over or ends.
  HomeLock homeLock(HomeLock::defaultFile());
  if (auto outcome = takeHomeOrHandOver(homeLock, options->launch); outcome) return *outcome;
  if (!fnd::readFile(fnd::AppHome::bundleResource("resourcechanel.dat")))
    std::cerr << "zevo: the bundle has no resourcechanel.dat; no distribution channel\n";

  ui::Application& app = ui::Application::shared();
  // The delegate leaves before the process-wide objects it still talks to on its way out
  // (the notification centre outlives this scope, not the application's static object).
  struct ReleaseDelegate {
    ~ReleaseDelegate() { ui::Application::shared().setDelegate(nullptr); }
  } releaseDelegate;
  registerHomeScreens();
  registerPlayerScreens();
  registerDetailScreens();
  registerChannelClasses();
  registerAccountScreens();
  registerLibraryScreens();
  registerCommerceScreens();
  registerSettingsScreens();
  registerLiveScreens();
  registerLiveTimeLineScreens();
  registerLivePageScreens();
  // The player draws its pictures (also for a snapshot) and plays files only from the downloads
  // folder; sound only when a person is at the window.
  media::Player::configure({DownLoadManager::rootDirectory(), true, !options->snapshot});
  app.setDelegate(makeAppDelegate());
  // Later starts with --open-url hand their URL over to this one; the intake holds them until
  // the launch has finished.
  UrlIntake intake(app);
  fnd::UrlHandoff handoff(fnd::UrlHandoff::defaultFolder());
  if (!options->snapshot) {
    if (auto listening = handoff.listen([&intake](const fnd::UrlHandoff::Message& m) { intake.take(m); });
        !listening)
      std::cerr << "zevo: not taking URLs from later starts: " << listening.error().message << "\n";
  }
  // The network status follows the machine's network (a snapshot keeps the platform's own).
  if (!options->snapshot) fnd::Reachability::useMachineNetwork(true);
  options->launch.localNotification = app.restoreLocalNotifications();
  // The launch may wait for the service on a nested run of the loop; a quit meanwhile ends it.
  // A person sees the window with the launch picture from the start.
  std::optional<DesktopHost> host;
  if (!options->snapshot) {
    host.emplace();
    if (auto opened = host->open(); !opened)
      std::cerr << "zevo: no window (" << opened.error().message << "); running headless\n";
  }
  launchBehindLaunchScreen(app, options->launch);
  intake.launchFinished();
  if (auto status = app.exitStatus()) return *status;

  if (options->snapshot) {
    auto written = writeScreenSnapshotWhenSettled(*options->snapshot);
    if (!written) {
      std::cerr << "zevo: no snapshot written to " << *options->snapshot << ": " << written.error().message
                << "\n";
      return 1;
    }
    std::cerr << "zevo: snapshot written to " << *options->snapshot << std::endl;
    return app.exitStatus().value_or(0);
  }

  std::cerr << "zevo: running (home " << options->home << ", bundle " << options->bundle << ")" << std::endl;
  if (!signals.received()) loop.run();
  if (auto status = app.exitStatus()) {
    std::cerr << "zevo: exited with status " << *status << std::endl;
    return *status;
  }
  // A signal or the window's close: the application hears of its end in the usual order.
  deliverWindowEvent(app, WindowEvent::Closed);
  std::cerr << "zevo: stopped" << std::endl;
  return 0;
}
