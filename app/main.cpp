// zevo: the client host. Sets up the home and the bundle, reads the configuration, shows the
// screen in a desktop window (headless without a display), and runs the main run loop until
// SIGINT, SIGTERM or the window closes. With --snapshot it writes what the screen shows once
// start-up has settled, and ends. With --open-url it hands the URL to the client already
// running for the same home and ends, or, when none runs, starts with the URL as its launch
// option.
//   zevo [--home DIR] [--bundle DIR] [--snapshot FILE] [--open-url URL [--source-application TEXT]]
#include <iostream>
#include <optional>
#include <string>

#include "app/DesktopHost.hpp"
#include "app/ScreenSnapshot.hpp"
#include "app/SignalStop.hpp"
#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UrlHandoff.hpp"
#include "platform/ui/Application.hpp"

namespace {

struct Options {
  fnd::fs::path home;
  fnd::fs::path bundle;
  std::optional<fnd::fs::path> snapshot;
  std::optional<std::string> openUrl;
  std::string sourceApplication;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options{fnd::AppHome::defaultHome(), fnd::AppHome::defaultBundle("/proc/self/exe"), std::nullopt,
                  std::nullopt, ""};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (arg == "--home") {
      options.home = value;
    } else if (arg == "--bundle") {
      options.bundle = value;
    } else if (arg == "--snapshot") {
      options.snapshot = value;
    } else if (arg == "--open-url") {
      options.openUrl = value;
    } else if (arg == "--source-application") {
      options.sourceApplication = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: zevo [--home DIR] [--bundle DIR] [--snapshot FILE] [--open-url URL "
                 "[--source-application TEXT]]\n";
    return 2;
  }
  fnd::RunLoop& loop = fnd::RunLoop::main();
  SignalStop signals;

  fnd::AppHome::setUp(options->home, options->bundle);
  auto config = fnd::plist::readFile(fnd::AppHome::bundleResource("config.plist"));
  if (!config || !config->is_object()) {
    std::cerr << "zevo: cannot read config.plist in the bundle " << options->bundle << ": "
              << (config ? "not a dictionary" : config.error().message) << "\n";
    return 2;
  }
  if (options->openUrl) {
    fnd::UrlHandoff::Message message{*options->openUrl, options->sourceApplication};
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
  if (options->snapshot) {
    auto written = writeScreenSnapshotWhenSettled(*options->snapshot);
    if (!written) {
      std::cerr << "zevo: no snapshot written to " << *options->snapshot << ": " << written.error().message
                << "\n";
      return 1;
    }
    std::cerr << "zevo: snapshot written to " << *options->snapshot << std::endl;
    return 0;
  }

  // Later starts with --open-url hand their URL over to this one. Only the scheme is logged:
  // answers of other programs carry codes that belong to the user.
  fnd::UrlHandoff handoff(fnd::UrlHandoff::defaultFolder());
  if (auto listening = handoff.listen([](const fnd::UrlHandoff::Message& m) {
        std::cerr << "zevo: incoming URL (" << m.url.substr(0, m.url.find(':')) << ") from "
                  << (m.sourceApplication.empty() ? "an unnamed program" : m.sourceApplication) << std::endl;
        ui::Application::shared().deliverURL(m.url, m.sourceApplication);
      });
      !listening)
    std::cerr << "zevo: not taking URLs from later starts: " << listening.error().message << "\n";
  ui::LaunchOptions launchOptions;
  launchOptions.url = options->openUrl.value_or("");
  launchOptions.sourceApplication = options->sourceApplication;
  launchOptions.localNotification = ui::Application::shared().restoreLocalNotifications();
  ui::Application::shared().launch(launchOptions);

  DesktopHost host;
  if (auto opened = host.open(); !opened)
    std::cerr << "zevo: no window (" << opened.error().message << "); running headless\n";
  std::cerr << "zevo: running (home " << options->home << ", bundle " << options->bundle << ")" << std::endl;
  loop.run();
  std::cerr << "zevo: stopped" << std::endl;
  return 0;
}
