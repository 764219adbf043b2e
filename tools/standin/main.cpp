// zevo-standin: the loopback stand-in service on the command line.
//   zevo-standin [--port N] [--data DIR] [--config FILE]
// Prints the port it listens on, serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/standin/StandinServer.hpp"

namespace {

int usage(const char* program) {
  std::cerr << "usage: " << program << " [--port N] [--data DIR] [--config FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8650;
  std::string dataDir = ZEVO_STANDIN_DATA_DIR;
  std::string config = ZEVO_STANDIN_CONFIG;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return usage(argv[0]);
    std::string value = argv[++i];
    if (arg == "--port") {
      char* end = nullptr;
      long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < 0 || n > 65535) return usage(argv[0]);
      port = static_cast<int>(n);
    } else if (arg == "--data") {
      dataDir = value;
    } else if (arg == "--config") {
      config = value;
    } else {
      return usage(argv[0]);
    }
  }

  auto settings = standin::Settings::load(config);
  if (!settings) {
    std::cerr << "zevo-standin: cannot read the configuration: " << settings.error().message << "\n";
    return 2;
  }

  // Signals are taken by sigwait below, never by a handler: block them before any thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  standin::StandinServer server(std::move(*settings), dataDir);
  server.setLog([](const std::string& line) { std::cerr << "zevo-standin: " << line << "\n"; });
  if (auto started = server.start(port); !started) {
    std::cerr << "zevo-standin: " << started.error().message << "\n";
    return 1;
  }
  std::cout << "zevo-standin listening on 127.0.0.1:" << server.port() << std::endl;

  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
