// Downloading one large generated file from the loopback stand-in service: with the transfer
// engine alone, through the downloads manager (which also writes the store as blocks come in),
// and with the curl program on the same file in the same run. Compare bytes_per_second.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/download/DownloadEngine.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tools/standin/StandinServer.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileSize = 64 * 1024 * 1024;
constexpr const char* kFilePath = "/media/large.3gp";

// One stand-in and one application home for the whole run.
struct Setting {
  fs::path home;
  fs::path data;
  std::unique_ptr<standin::StandinServer> server;
  std::string url;

  Setting() {
    fnd::RunLoop::main();
    home = fs::temp_directory_path() / ("zevo-download-bench-" + std::to_string(::getpid()));
    data = home / "standin";
    fs::create_directories(data);
    fnd::AppHome::setUp(home, ZEVO_BUNDLE_DIR);
    server = std::make_unique<standin::StandinServer>(standin::Settings{"bench", "bench-secret", "|"}, data);
    if (!server->start(0)) std::abort();
    std::string body(kFileSize, '\0');
    std::mt19937 random(3);
    for (auto& c : body) c = static_cast<char>(random() & 0xff);
    server->addGeneratedFile(kFilePath, std::move(body));
    url = server->baseUrl() + kFilePath;
  }
  ~Setting() {
    server->stop();
    std::error_code ec;
    fs::remove_all(home, ec);
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

void BM_EngineDownload(benchmark::State& state) {
  Setting& s = setting();
  DownloadEngine engine;
  const fs::path temp = s.home / "engine.temp";
  for (auto _ : state) {
    fs::remove(temp);
    bool done = false, failed = false;
    auto operation = BreakpointsDownLoadOperation::operationWithURLString(s.url, std::nullopt, "GET", temp,
                                                                          s.home / "engine.3gp", false);
    operation->addCompletionHandler([&] { done = true; });
    operation->addErrorHandler([&](const ServiceError&) { done = failed = true; });
    engine.enqueueOperation(operation);
    fnd::RunLoop::main().runUntil([&] { return done; }, 120);
    if (failed || fs::file_size(temp) != kFileSize) state.SkipWithError("the download failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_EngineDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ManagerDownload(benchmark::State& state) {
  Setting& s = setting();
  auto manager = DownLoadManager::sharedInstance();
  int round = 0;
  for (auto _ : state) {
    std::string id = "bench" + std::to_string(round++);
    auto info = std::make_shared<DownLoadInfo>();
    info->setContentID(id);
    info->setUrl(s.url);
    info->setFilePath(id + "zove.3gp");
    info->setCachePath(id + ".temp");
    bool done = false, failed = false;
    info->setFinishBlock([&] { done = true; });
    info->setFailedBlock([&](const ServiceError&) { done = failed = true; });
    manager->startDownload(info);
    fnd::RunLoop::main().runUntil([&] { return done; }, 120);
    if (failed) state.SkipWithError("the download failed");
    state.PauseTiming();
    manager->deleteDownLoadItem(info, nullptr, nullptr);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_ManagerDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The curl program on the same file, as the yardstick.
void BM_CurlProgram(benchmark::State& state) {
  Setting& s = setting();
  std::string program = "curl", quiet = "-sS", fail = "-f", output = "-o",
              file = (s.home / "curl.3gp").string(), url = s.url;
  char* argv[] = {program.data(), quiet.data(), fail.data(), output.data(), file.data(), url.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "curl", nullptr, nullptr, argv, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        fs::file_size(file) != kFileSize) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
