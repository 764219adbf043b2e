// The downloads screen with 200 unfinished records, as its 0.4 s refresh finds it: every
// record's progress moved on, the visible rows configured again, and the window drawn at the
// phone's scale as the desktop host draws a changed frame. The frame should take under 8 ms
// (counter frame_ms; refresh_ms is the rows' part alone).
#include <benchmark/benchmark.h>


#include <chrono>
#include <memory>
#include <string>

#include "bench/support/BenchHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/MyDownloadViewController.hpp"
#include "src/model/DownLoadInfo.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 200;

void BM_DownloadsScreenRefresh(benchmark::State& state) {
  fnd::RunLoop::main();
  // The home is declared outside the inner block, so its folder is removed only after both shared
  // instances are reset at the end.
  const BenchHome home("library");
  {
    auto manager = DownLoadManager::sharedInstance();
    for (int i = 0; i < kRecords; ++i) {
      auto info = std::make_shared<DownLoadInfo>();
      const std::string id = "b" + std::to_string(i);
      info->setContentID(id);
      info->setName("第 " + std::to_string(i + 1) + " 集：城市篮球联赛半决赛");
      info->setUrl("http://127.0.0.1:1/media/" + id + ".3gp");
      info->setFilePath((DownLoadManager::rootDirectory() / (id + "zove.3gp")).string());
      info->setCachePath((DownLoadManager::rootCacheDirectory() / (id + ".temp")).string());
      // Indices 0, 3, … 198 are downloading and the rest paused: 67 against 133 of the 200
      // records.
      info->setDownStatus(i % 3 == 0 ? DownLoadInfo::kStatusDownloading : DownLoadInfo::kStatusPaused);
      info->setTotal(150.0f * 1048576.0f);
      // Starting progress runs from 0 to 0.199 in steps of 0.001, so neighbouring records differ.
      info->setPercent(0.001f * static_cast<float>(i));
      manager->addDownloadList(info);
    }

    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    auto screen = ui::make<MyDownloadViewController>();
    auto stack = ui::make<ui::NavigationController>(screen);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    // The condition is never met, so the loop runs for the whole 0.05 s; this and the layout after
    // it keep the first appearance out of the timed frames.
    fnd::RunLoop::main().runUntil([] { return false; }, 0.05);
    window->layoutIfNeeded();

    render::Renderer renderer;
    double refresh = 0, total = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      // At 0.0007 a frame, record 0 reaches the cap of 1.0 after about 1,430 frames; from then on
      // its value no longer changes.
      for (const auto& info : manager->downloadList()) info->setPercent(std::min(1.0f, info->percent() + 0.0007f));
      screen->updateCells();
      window->layoutIfNeeded();
      // Both sums are in seconds from the same start, so the total taken after the drawing
      // includes this part.
      refresh += std::chrono::duration<double>(Clock::now() - start).count();
      render::Bitmap frame = render::snapshotView(renderer, *window, 2);
      benchmark::DoNotOptimize(frame);
      total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto n = static_cast<double>(state.iterations());
    // Seconds summed over n frames become mean milliseconds: 0.5 s over 100 frames gives 5. With
    // no iterations the counters are 0 instead of a division by zero.
    state.counters["refresh_ms"] = n > 0 ? refresh / n * 1000 : 0;
    state.counters["frame_ms"] = n > 0 ? total / n * 1000 : 0;
    window->setRootViewController(nullptr);
    // The list belongs to the shared manager, so the 200 records are taken out here, once the
    // screen has left the window.
    manager->removeAllDownLoadInfo();
  }
  DownLoadManager::resetSharedInstance();
  DataCenter::resetSharedDataCenter();
}
BENCHMARK(BM_DownloadsScreenRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
