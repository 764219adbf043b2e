// zevo: the client host. Sets up the home and the bundle, reads the configuration, and runs
// the main run loop until SIGINT or SIGTERM.
//   zevo [--home DIR] [--bundle DIR] [--snapshot FILE]
#include <iostream>
#include <optional>
#include <string>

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
  if (options->snapshot)
    std::cerr << "zevo: nothing is drawn yet; no snapshot written to " << *options->snapshot << "\n";

  std::cerr << "zevo: running (home " << options->home << ", bundle " << options->bundle << ")" << std::endl;
  loop.run();
  std::cerr << "zevo: stopped" << std::endl;
  return 0;
}
