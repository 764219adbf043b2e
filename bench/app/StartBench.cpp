// The start of a new client process: to its first frame (with --snapshot on a fresh home, which
// draws the settled first screen and ends) beside a bare start of the same binary that ends at
// once (a bad option). The two are taken in turn within each iteration; the medians and their
// difference, the cost of the first frame itself, are reported.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Seconds from spawning the binary with the arguments to its end; negative when it did not end
// with the expected status.
double run(std::vector<std::string> args, int expected) {
  args.insert(args.begin(), ZEVO_APP_PATH);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool spawned = posix_spawn(&pid, ZEVO_APP_PATH, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned || waitpid(pid, &status, 0) != pid) return -1;
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == expected ? took : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstFrameAgainstBareStart(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("zevo-start-bench-" + std::to_string(::getpid()));
  std::vector<double> bare, frame;
  int round = 0;
  for (auto _ : state) {
    const fs::path home = root / std::to_string(round++);
    fs::create_directories(home);
    const double b = run({"--no-such-option"}, 2);
    const double f = run(
        {"--home", home.string(), "--bundle", ZEVO_BUNDLE_DIR, "--snapshot", (home / "first.png").string()},
        0);
    if (b < 0 || f < 0 || !fs::exists(home / "first.png")) {
      state.SkipWithError(b < 0 ? "the bare start failed" : "no first frame");
      break;
    }
    bare.push_back(b);
    frame.push_back(f);
    state.SetIterationTime(b + f);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  const double b = median(bare), f = median(frame);
  state.counters["bare_start_ms"] = b * 1000;
  state.counters["first_frame_ms"] = f * 1000;
  state.counters["frame_cost_ms"] = (f - b) * 1000;
}
BENCHMARK(BM_FirstFrameAgainstBareStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

}  // namespace
