// Time from opening an item to its first likely-to-keep-up report, over loopback, beside the
// time the engine's own command-line player needs to start the same file and show its first
// frame (both headless), in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/foundation/RunLoop.hpp"
#include "platform/media/Player.hpp"
#include "tools/standin/SampleMedia.hpp"
#include "tools/standin/StandinServer.hpp"

extern char** environ;

namespace {

standin::StandinServer& server() {
  // The static initializer runs once, so later calls get the same running server; the pointer is
  // never deleted, which leaves the server up until the process ends.
  static auto* s = [] {
    auto* made = new standin::StandinServer(standin::Settings{"bench-app", "bench-secret", "|"},
                                            std::filesystem::temp_directory_path());
    if (!made->start(0)) std::abort();
    return made;
  }();
  return *s;
}

std::string clipUrl() {
  return server().baseUrl() + standin::media::kShortClip;
}

void BM_OpenToFirstLikely(benchmark::State& state) {
  // Built before the loop, so the server's start on first use stays out of the timings.
  std::string url = clipUrl();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto item = media::PlayerItem::create(url);
    bool likely = false;
    auto token = item->addObserver([&](const media::ItemChange& c) {
      if (c.key == media::ItemKey::PlaybackLikelyToKeepUp && c.flag) likely = true;
    });
    auto player = media::Player::create(item);
    // A failed item also ends the wait, so likely is tested again to tell success from failure.
    if (!fnd::RunLoop::main().runUntil([&] { return likely || item->status() == media::ItemStatus::Failed; },
                                       10) ||
        !likely) {
      state.SkipWithError("the item did not become likely to keep up");
      break;
    }
    // Read before item and player go out of scope, so their teardown is not counted.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_OpenToFirstLikely)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CommandLinePlayerStart(benchmark::State& state) {
  std::string mpv;
  // There is no break, so with both present the /usr/local/bin one is used.
  for (const char* dir : {"/usr/bin/mpv", "/usr/local/bin/mpv"}) {
    if (access(dir, X_OK) == 0) mpv = dir;
  }
  if (mpv.empty()) {
    state.SkipWithError("no mpv command line here (scripts/bootstrap installs it)");
    return;
  }
  std::string url = clipUrl();
  for (auto _ : state) {
    const char* argv[] = {mpv.c_str(), "--no-config",    "--ytdl=no",  "--load-scripts=no", "--vo=null",
                          "--ao=null", "--really-quiet", "--frames=1", url.c_str(),         nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, mpv.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("mpv could not be started");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has meaning only after a normal exit, hence the WIFEXITED test first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("mpv did not play the clip");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_CommandLinePlayerStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
