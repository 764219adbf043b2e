// zevo: the client host. Sets up the home and the bundle, reads the configuration, shows the
// screen in a desktop window (headless without a display), and runs the main run loop until
// SIGINT, SIGTERM or the window closes. With --snapshot it writes what the screen shows once
// start-up has settled, and ends.
//   zevo [--home DIR] [--bundle DIR] [--snapshot FILE]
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

namespace {

struct Options {
  fnd::fs::path home;
  fnd::fs::path bundle;
  std::optional<fnd::fs::path> snapshot;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options{fnd::AppHome::defaultHome(), fnd::AppHome::defaultBundle("/proc/self/exe"), std::nullopt};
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
    std::cerr << "usage: zevo [--home DIR] [--bundle DIR] [--snapshot FILE]\n";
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

  DesktopHost host;
  if (auto opened = host.open(); !opened)
    std::cerr << "zevo: no window (" << opened.error().message << "); running headless\n";
  std::cerr << "zevo: running (home " << options->home << ", bundle " << options->bundle << ")" << std::endl;
  loop.run();
  std::cerr << "zevo: stopped" << std::endl;
  return 0;
}
