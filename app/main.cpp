// zevo: the client host. Sets up the home and the bundle, reads the configuration, installs the
// reporter of uncaught exceptions, makes the application with the shell's delegate and launches
// it, shows the screen in a desktop window (headless without a display), and runs the main run
// loop until SIGINT, SIGTERM, the window closes or the application exits. With --snapshot it
// writes what the screen shows once start-up has settled, and ends. With --open-url it hands the
// URL to the client already running for the same home and ends, or, when none runs, starts with
// the URL as its launch option.
//   zevo [--home DIR] [--bundle DIR] [--snapshot FILE] [--open-url URL] [--source-application TEXT]
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopHost.hpp"
#include "app/ScreenSnapshot.hpp"
#include "app/SignalStop.hpp"
#include "app/WindowLifeCycle.hpp"
#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UncaughtException.hpp"
#include "platform/foundation/UrlHandoff.hpp"
#include "platform/media/Player.hpp"
#include "platform/ui/Application.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HomeScreens.hpp"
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
  if (!options->launch.url.empty()) {
    fnd::UrlHandoff::Message message{options->launch.url, options->launch.sourceApplication};
    if (!fnd::UrlHandoff::isAcceptableURL(message.url)) {
      std::cerr << "zevo: --open-url needs a URL with a scheme and without control characters\n";
      return 2;
    }
    auto handed = fnd::UrlHandoff::send(fnd::UrlHandoff::defaultFolder(), message);
    if (handed) {
      std::cerr << "zevo: the URL was handed to the running client\n";
      return 0;
    }
    if (handed.error().code == fnd::UrlHandoff::kRefused) {
      std::cerr << "zevo: the running client refused the URL (" << handed.error().message << ")\n";
      return 1;
    }
  }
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
  // The player draws its pictures (also for a snapshot) and plays files only from the downloads
  // folder; sound only when a person is at the window.
  media::Player::configure({DownLoadManager::rootDirectory(), true, !options->snapshot});
  app.setDelegate(makeAppDelegate());
  // Later starts with --open-url hand their URL over to this one. Only the scheme is logged:
  // answers of other programs carry codes that belong to the user.
  fnd::UrlHandoff handoff(fnd::UrlHandoff::defaultFolder());
  if (!options->snapshot) {
    if (auto listening = handoff.listen([](const fnd::UrlHandoff::Message& m) {
          std::cerr << "zevo: incoming URL (" << m.url.substr(0, m.url.find(':')) << ") from "
                    << (m.sourceApplication.empty() ? "an unnamed program" : m.sourceApplication)
                    << std::endl;
          ui::Application::shared().deliverURL(m.url, m.sourceApplication);
        });
        !listening)
      std::cerr << "zevo: not taking URLs from later starts: " << listening.error().message << "\n";
  }
  options->launch.localNotification = app.restoreLocalNotifications();
  // The launch may wait for the service on a nested run of the loop; a quit meanwhile ends it.
  app.launch(options->launch);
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

  DesktopHost host;
  if (auto opened = host.open(); !opened)
    std::cerr << "zevo: no window (" << opened.error().message << "); running headless\n";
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
