// The programme time line with twelve channels of a full day (a programme every half hour),
// scrolled a page at a time sideways and back: one frame is the grid's and the axis's move and
// the drawing of the window at the phone's scale of 2, inside 8 ms. The rows a page adds (six
// channels of 48 blocks) are timed on their own: they are to be made inside one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BenchHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Window.hpp"
#include "src/live/timeline/TBLineView.hpp"
#include "src/model/LiveMediaInfo.hpp"

namespace {


constexpr int kChannels = 12;

TBLineView::ChannelList fullDay(int channels) {
  TBLineView::ChannelList list;
  for (int c = 0; c < channels; ++c) {
    auto channel = std::make_shared<LiveMediaInfo>();
    channel->setTitle("频道" + std::to_string(c + 1));
    std::vector<std::shared_ptr<LiveMediaInfo>> day;
    for (int slot = 0; slot < 48; ++slot) {
      auto p = std::make_shared<LiveMediaInfo>();
      char start[32];
      std::snprintf(start, sizeof start, "2026-03-01 %02d:%02d:00", slot / 2, slot % 2 ? 30 : 0);
      p->setStartTime(std::string(start));
      p->setDuration(std::string("1800"));
      p->setTitle("第" + std::to_string(slot + 1) + "档 晚间新闻与天气");
      day.push_back(p);
    }
    channel->setLiveList(std::move(day));
    list.push_back(channel);
  }
  return list;
}

struct Setting {
  BenchHome home{"timeline"};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<TBLineView> line;

  Setting() {
    fnd::RunLoop::main();
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    line = ui::make<TBLineView>(ui::Rect{0, 100, 320, 448});
    window->addSubview(line);
    line->setData(fullDay(kChannels));
    window->layoutIfNeeded();
  }
  ~Setting() {
    line.reset();
    window.reset();
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

void BM_TimeLineScrolledFrame(benchmark::State& state) {
  auto& s = setting();
  const auto& grid = s.line->sv_list();
  render::Renderer renderer;
  const double page = grid->bounds().width();
  const double end = grid->contentSize().width - page;
  double x = 0, step = page;
  for (auto _ : state) {
    if (x + step > end || x + step < 0) step = -step;
    x += step;
    grid->setContentOffset({x, grid->contentOffset().y});
    s.window->layoutIfNeeded();
    render::Bitmap frame = render::snapshotView(renderer, *s.window, 2);
    benchmark::DoNotOptimize(frame);
  }
  state.counters["blocks"] = kChannels * 48;
  state.counters["frames/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeLineScrolledFrame)->Unit(benchmark::kMillisecond);

// A page of rows: the channels rebuilt from none to the first page, as a new day does it.
void BM_TimeLinePageOfRows(benchmark::State& state) {
  auto& s = setting();
  for (auto _ : state) {
    s.line->setData(fullDay(static_cast<int>(s.line->pageItems())));
    benchmark::DoNotOptimize(s.line->sv_list()->subviews().size());
  }
  state.counters["rows"] = s.line->pageItems();
}
BENCHMARK(BM_TimeLinePageOfRows)->Unit(benchmark::kMillisecond);

}  // namespace
