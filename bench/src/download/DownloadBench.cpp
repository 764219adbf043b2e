// Downloading one large file from the loopback stand-in service, which streams it from disk:
// with the transfer engine alone, through the downloads manager (which also writes the store as
// blocks come in), and with the curl program on the same file. BM_DownloadAgainstCurl takes the
// three in turn within each iteration, curl timed by its own transfer time, and reports the
// medians and the ratios curl/engine and curl/manager (1 or more: the client is at least as
// fast). Argument 1 resumes the second half of the file after a cut; argument 2 downloads the
// whole file with the downloads screen open, refreshing its rows every 0.4 s and drawn after
// each refresh, as the desktop host draws a changed frame. Every finished file is
// checked for its size and checksum; deleting files is left out of the timing. Beside them: the
// time startDownload takes to return and the time of one store write of a record, which the
// manager makes at the start, once per progress report and at the end. BM_StoreWrite times
// that one write alone.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/download/DownloadEngine.hpp"
#include "src/library/MyDownloadViewController.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kFileSize = 64 * 1024 * 1024;
constexpr const char* kFilePath = "/media/large.3gp";

std::uint64_t checksum(const char* data, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return hash;
}

std::uint64_t checksumOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  std::uint64_t hash = 1469598103934665603ull;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    hash = checksum(buffer.data(), static_cast<std::size_t>(in.gcount()), hash);
  }
  return hash;
}

// One stand-in and one application home for the whole run; the file lies in the stand-in's
// data folder.
struct Setting {
  BenchHome home{"download"};
  fs::path data;
  std::unique_ptr<standin::StandinServer> server;
  std::string url;
  std::string firstHalf;
  std::uint64_t sum = 0;

  Setting() {
    fnd::RunLoop::main();
    data = home.path() / "standin";
    fs::create_directories(data / "media");
    server = std::make_unique<standin::StandinServer>(standin::Settings{"bench", "bench-secret", "|"}, data);
    if (!server->start(0)) std::abort();
    std::string body(kFileSize, '\0');
    std::mt19937 random(3);
    for (auto& c : body) c = static_cast<char>(random() & 0xff);
    // A download is finished only as a media file: the body opens as an MP4 file does.
    const std::string fileType("\0\0\0\x18" "ftypisom" "\0\0\0\0" "isommp42", 24);
    body.replace(0, fileType.size(), fileType);
    sum = checksum(body.data(), body.size());
    std::ofstream(data / "media" / "large.3gp", std::ios::binary).write(body.data(), kFileSize);
    firstHalf = body.substr(0, kFileSize / 2);
    url = server->baseUrl() + kFilePath;
  }
  ~Setting() {
    server->stop();
  }

  // A fresh place for a download: nothing, or the first half of the file after a cut.
  void prepare(const fs::path& file, bool half) const {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(BreakpointsDownLoadOperation::versionFileOf(file), ec);
    if (half) {
      fs::create_directories(file.parent_path(), ec);
      std::ofstream(file, std::ios::binary)
          .write(firstHalf.data(), static_cast<std::streamsize>(firstHalf.size()));
    }
  }
  bool intact(const fs::path& file) const {
    std::error_code ec;
    return fs::file_size(file, ec) == kFileSize && checksumOf(file) == sum;
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The engine alone; the seconds from enqueueing to the end, or a negative figure on failure.
double engineRun(Setting& s, DownloadEngine& engine, bool half) {
  const fs::path temp = s.home.path() / "engine.temp", done = s.home.path() / "engine.3gp";
  s.prepare(temp, half);
  std::error_code ec;
  fs::remove(done, ec);
  bool finished = false, failed = false;
  const auto start = Clock::now();
  auto operation =
      BreakpointsDownLoadOperation::operationWithURLString(s.url, std::nullopt, "GET", temp, done, false);
  operation->addCompletionHandler([&] { finished = true; });
  operation->addErrorHandler([&](const ServiceError&) { finished = failed = true; });
  engine.enqueueOperation(operation);
  fnd::RunLoop::main().runUntil([&] { return finished; }, 120);
  const double took = seconds(Clock::now() - start);
  if (failed || !finished || !(s.intact(temp) || s.intact(done))) return -1;
  return took;
}

// What a run of the downloads manager took: from the start to the finished block (the file
// in place, the store written), the part of it spent in startDownload, and one store write of
// the record afterwards (the manager writes the store at the start, once per report and at the
// end; each write appends to the store's journal without waiting for the disk, but a write that
// copies the journal back into the database does wait). Negative figures on failure.
struct ManagerFigures {
  double total = -1;
  double start = -1;
  double storeWrite = -1;
};

// The downloads screen in a window of its own, drawn after each of its refreshes.
class OpenScreen {
 public:
  OpenScreen() {
    window_ = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    screen_ = ui::make<MyDownloadViewController>();
    window_->setRootViewController(ui::make<ui::NavigationController>(screen_));
    window_->setHidden(false);
      draw_ = fnd::RunLoop::main().schedule(MyDownloadViewController::kRefreshInterval, true, [this] {
      render::Bitmap frame = render::snapshotView(renderer_, *window_, 2);
      benchmark::DoNotOptimize(frame);
    });
  }
  ~OpenScreen() {
    draw_->invalidate();
    window_->setRootViewController(nullptr);
  }

 private:
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<MyDownloadViewController> screen_;
  render::Renderer renderer_;
  fnd::TimerRef draw_;
};

// The downloads manager, store and all; the finished file is deleted after the timing.
ManagerFigures managerRun(Setting& s, int round, bool half, bool withScreen = false) {
  auto manager = DownLoadManager::sharedInstance();
  const std::string id = "bench" + std::to_string(round);
  auto info = std::make_shared<DownLoadInfo>();
  info->setContentID(id);
  info->setUrl(s.url);
  info->setFilePath(id + "zove.3gp");
  info->setCachePath(id + ".temp");
  s.prepare(DownLoadManager::rootCacheDirectory() / (id + ".temp"), half);
  bool finished = false, failed = false;
  info->setFinishBlock([&] { finished = true; });
  info->setFailedBlock([&](const ServiceError&) { finished = failed = true; });
  ManagerFigures figures;
  const auto start = Clock::now();
  manager->startDownload(info);
  const double started = seconds(Clock::now() - start);
  std::unique_ptr<OpenScreen> screen;
  if (withScreen) screen = std::make_unique<OpenScreen>();
  fnd::RunLoop::main().runUntil([&] { return finished; }, 120);
  screen.reset();
  const double took = seconds(Clock::now() - start);
  const bool ok = !failed && finished && info->filePath() && s.intact(*info->filePath());
  const auto write = Clock::now();
  manager->updatesingleDownLoadItem(info, nullptr);
  const double stored = seconds(Clock::now() - write);
  manager->deleteDownLoadItem(info, nullptr, nullptr);
  if (ok) figures = {took, started, stored};
  return figures;
}

// The curl program, by its own transfer time (without starting and ending its process).
double curlRun(Setting& s, bool half) {
  const fs::path file = s.home.path() / "curl.3gp";
  s.prepare(file, half);
  const std::string command = "curl -sS -f " + std::string(half ? "-C - " : "") + "-o '" + file.string() +
                              "' -w '%{time_total}' '" + s.url + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char out[64] = {};
  const std::size_t got = std::fread(out, 1, sizeof out - 1, pipe);
  const int status = ::pclose(pipe);
  if (got == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !s.intact(file)) return -1;
  return std::atof(out);
}

void BM_DownloadAgainstCurl(benchmark::State& state) {
  Setting& s = setting();
  const bool half = state.range(0) == 1;
  const bool withScreen = state.range(0) == 2;
  DownloadEngine engine;
  std::vector<double> curl, eng, man, manStart, storeWrite;
  int round = 0;
  for (auto _ : state) {
    const double c = curlRun(s, half), e = engineRun(s, engine, half);
    const ManagerFigures figures = managerRun(s, round++, half, withScreen);
    const double m = figures.total;
    if (c < 0 || e < 0 || m < 0) {
      state.SkipWithError(c < 0 ? "curl failed" : e < 0 ? "the engine failed" : "the manager failed");
      break;
    }
    curl.push_back(c);
    eng.push_back(e);
    man.push_back(m);
    manStart.push_back(figures.start);
    storeWrite.push_back(figures.storeWrite);
    state.SetIterationTime(c + e + m);
  }
  const double bytes = static_cast<double>(half ? kFileSize - kFileSize / 2 : kFileSize);
  const double c = median(curl), e = median(eng), m = median(man);
  state.counters["curl_ms"] = c * 1000;
  state.counters["engine_ms"] = e * 1000;
  state.counters["manager_ms"] = m * 1000;
  state.counters["manager_start_ms"] = median(manStart) * 1000;
  state.counters["store_write_ms"] = median(storeWrite) * 1000;
  state.counters["curl_MiBps"] = c > 0 ? bytes / c / (1 << 20) : 0;
  state.counters["engine_MiBps"] = e > 0 ? bytes / e / (1 << 20) : 0;
  state.counters["manager_MiBps"] = m > 0 ? bytes / m / (1 << 20) : 0;
  state.counters["curl_over_engine"] = e > 0 ? c / e : 0;
  state.counters["curl_over_manager"] = m > 0 ? c / m : 0;
}
BENCHMARK(BM_DownloadAgainstCurl)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

// One store write of a record's progress, as the manager makes one per block received: the
// database opened, the row changed and committed, the database closed.
void BM_StoreWrite(benchmark::State& state) {
  setting();
  DataCenterLocalStorage store;
  auto info = std::make_shared<DownLoadInfo>();
  info->setContentID("store");
  info->setFilePath(std::string("storezove.3gp"));
  if (!store.addDownLoaderwithMedia(info, nullptr, nullptr)) {
    state.SkipWithError("the record was not added");
    return;
  }
  float percent = 0;
  for (auto _ : state) {
    info->setPercent(percent += 1e-6f);
    if (!store.updateDownLoaderwithMedia(info, nullptr, nullptr)) {
      state.SkipWithError("the write failed");
      break;
    }
  }
  store.removeDownLoaderWithPath(info->filePath(), nullptr, nullptr);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
