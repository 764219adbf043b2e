// A comment thread of 500 comments of mixed lengths (wrapped Chinese text, avatars, some of the
// user's own on the right), scrolled: one frame is the list's layout at the new offset and the
// drawing of the window at the phone's scale of 2. The goal is 8 ms a frame. Row heights are
// measured once per text and kept, so a reload of the whole thread is also timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/CommentView.hpp"

namespace {


constexpr int kComments = 500;

const char* const kPhrases[] = {
    "好看",
    "这一集节奏太好了，一口气看完！",
    "第二次刷了，细节越看越多，很多伏笔前面就埋好了，强烈推荐大家从头再看一遍",
    "结尾那段独白写得太好了，听完整个人都安静下来了，想起很多以前的事。片尾曲也好听，循环了一晚上，"
    "希望下一季早点来，演员阵容不要换",
    "打卡\n今天也在追\n明天继续",
};

struct Setting {
  BenchHome home{"comment"};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<CommentView> list;

  Setting() {
    fnd::RunLoop::main();
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    list = ui::make<CommentView>(ui::Rect{0, 64, 320, 504});
    window->addSubview(list);
    CommentView::CommentList rows;
    for (int i = 0; i < kComments; ++i) {
      auto comment = std::make_shared<CommentInfo>();
      comment->setCommentText(std::string(kPhrases[i % 5]) + (i % 3 ? "" : " #" + std::to_string(i)));
      comment->setUserName(i % 7 ? "追剧的阿杰" : "小鹿看世界");
      comment->setCommentType(i % 7 ? 1 : 0);
      comment->setCreateTime(std::string(i % 2 ? "20:15:07" : "2015-03-01"));
      rows.push_back(comment);
    }
    list->setData(std::move(rows));
    window->layoutIfNeeded();
  }
  ~Setting() {
    list.reset();
    window.reset();
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

void BM_CommentListScrolledFrame(benchmark::State& state) {
  auto& s = setting();
  const auto& table = s.list->tableView();
  render::Renderer renderer;
  const double end = table->contentSize().height - table->bounds().height();
  double y = 0;
  for (auto _ : state) {
    y += 37;
    if (y > end) y = 0;
    table->setContentOffset({0, y});
    render::Bitmap frame = render::snapshotView(renderer, *s.window, 2);
    benchmark::DoNotOptimize(frame);
  }
  state.counters["rows"] = kComments;
  state.counters["frames/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CommentListScrolledFrame)->Unit(benchmark::kMillisecond);

void BM_CommentListReload(benchmark::State& state) {
  auto& s = setting();
  for (auto _ : state) {
    s.list->tableView()->reloadData();
    s.window->layoutIfNeeded();
  }
}
BENCHMARK(BM_CommentListReload)->Unit(benchmark::kMillisecond);

}  // namespace
