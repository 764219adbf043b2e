// Building the record tree of a large page reply, beside the bare JSON parse of the same bytes.
// BM_BuildAgainstParse takes both in the same iterations, one after the other, and reports the
// medians, their ratio and the heap the parsed reply and its records hold together.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchHome.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/model/BPBaseDataModel.hpp"
#include "src/model/MediaAreaItem.hpp"

namespace {


fnd::Json item(int section, int n) {
  std::string id = std::to_string(section) + "-" + std::to_string(n);
  return {{"contentId", "c-" + id},
          {"title", "节目 " + id},
          {"cover", "poster/" + id + ".jpg"},
          {"imgM7", "m7/" + id + ".jpg"},
          {"clickType", 0},
          {"clickParam", "1"},
          {"productId", n % 3 == 0 ? "pk-1" : ""},
          {"pid", "p-" + id},
          {"startTime", "2015-03-02 20:00:00"},
          {"endTime", "2015-03-02 21:00:00"},
          {"seriescount", 30},
          {"nowseriescount", n % 30},
          {"description", "一段不太长的节目介绍，说明节目的内容。"}};
}

fnd::Json items(int section, int first, int count) {
  fnd::Json list = fnd::Json::array();
  for (int n = first; n < first + count; ++n) list.push_back(item(section, n));
  return list;
}

// 60 sections (times `scale`) of every kind: 20 items, three child blocks of 10, a category and
// two tabs of 10.
std::string largePageReply(int scale) {
  static const int kCodes[] = {1, 0, 68, 59, 65, 74, 102, 120};
  fnd::Json sections = fnd::Json::array();
  for (int s = 0; s < 60 * scale; ++s) {
    fnd::Json children = fnd::Json::array();
    for (int c = 0; c < 3; ++c) children.push_back({{"index", c}, {"data", items(s, 100 + 10 * c, 10)}});
    fnd::Json data = {
        {"areaCode", kCodes[s % 8]},
        {"title", "栏目 " + std::to_string(s)},
        {"label", {{"name", "标签"}}},
        {"more", {{"title", "更多"}, {"clickType", 3}, {"clickParam", "/clt4/4G/more.json"}}},
        {"data", items(s, 0, 20)},
        {"children", children},
        {"categorys", {{{"categoryname", "分类"}, {"more", {{"title", "更多分类"}}}}}},
        {"tabs",
         {{{"name", "热播"}, {"data", items(s, 200, 10)}}, {{"name", "最新"}, {"data", items(s, 300, 10)}}}}};
    sections.push_back(
        {{"index", s}, {"path", "/clt4/4G/section/" + std::to_string(s) + ".json"}, {"data", data}});
  }
  fnd::Json page = {{"areaCode", 9}, {"areaName", "首页"}, {"data", sections}};
  return fnd::json::dump(page);
}

struct Setting {
  Setting() {
    fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.zevo.test/");
    fnd::DateFormat::setDeviceZone("Asia/Shanghai");
  }
  // A home without a bundle: the page needs no configuration.
  BenchHome home{"page", {}};
};

const std::string& reply(int scale = 1) {
  static Setting setting;
  static std::map<int, std::string> replies;
  auto it = replies.find(scale);
  if (it == replies.end()) it = replies.emplace(scale, largePageReply(scale)).first;
  return it->second;
}

// The page records of a reply as the client builds them: over the parsed reply, shared.
std::shared_ptr<MediaAreaItem> buildPage(const std::string& bytes) {
  auto parsed = fnd::json::parse(bytes);
  if (!parsed) std::abort();
  auto tree = std::make_shared<const fnd::Json>(std::move(*parsed));
  auto page = std::make_shared<MediaAreaItem>();
  BPBaseDataModel::setupSharing(*page, tree, *tree);
  return page;
}

std::size_t heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ParseReply(benchmark::State& state) {
  const std::string& bytes = reply(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = fnd::json::parse(bytes);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseReply)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuildPage(benchmark::State& state) {
  const std::string& bytes = reply(static_cast<int>(state.range(0)));
  std::size_t sections = 0;
  for (auto _ : state) {
    auto page = buildPage(bytes);
    sections = page->numberOfSections();
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(BM_ParseAndBuildPage)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// A dictionary handed over without its reply: the records keep one copy of it.
void BM_BuildFromBorrowedDictionary(benchmark::State& state) {
  const auto parsed = fnd::json::parse(reply());
  for (auto _ : state) {
    auto page = MediaAreaItem::initWithDictionary(*parsed);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_BuildFromBorrowedDictionary)->Unit(benchmark::kMillisecond);

// The bare parse and the parse with the records, alternated within each iteration so that both
// see the same load; the iteration time is the pair.
void BM_BuildAgainstParse(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& bytes = reply(static_cast<int>(state.range(0)));
  std::vector<double> parse, build;
  std::size_t heap = 0;
  for (auto _ : state) {
    // Letting go of the parsed reply and of the records is left out of both figures.
    const auto t0 = Clock::now();
    auto parsed = fnd::json::parse(bytes);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(parsed);
    parsed = fnd::Json();
    const std::size_t before = heapInUse();
    const auto t2 = Clock::now();
    auto page = buildPage(bytes);
    const auto t3 = Clock::now();
    heap = std::max(heap, heapInUse() - std::min(before, heapInUse()));
    page.reset();
    parse.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    build.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
  const double p = median(parse), b = median(build);
  state.counters["parse_ms"] = p;
  state.counters["parse_build_ms"] = b;
  state.counters["ratio"] = p > 0 ? b / p : 0;
  // What the reply and its records hold once built: the peak of the build, as nothing it makes
  // on the way is let go before the end.
  state.counters["held_MB"] = static_cast<double>(heap) / (1024.0 * 1024.0);
  state.counters["reply_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuildAgainstParse)->Arg(1)->Arg(16)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a redraw asks of every cell of the page.
void BM_WalkPageCells(benchmark::State& state) {
  auto page = buildPage(reply());
  for (auto _ : state) {
    std::size_t shown = 0;
    for (std::size_t s = 0; s < page->numberOfSections(); ++s)
      for (std::size_t row = 0; row < page->numberOfItemsInSection(s); ++row)
        if (auto item = std::dynamic_pointer_cast<MediaItem>(page->mediaItemAtIndexPath(s, row)))
          shown += item->imageURL().has_value() + item->subTitle().has_value() +
                   static_cast<std::size_t>(item->liveType());
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_WalkPageCells)->Unit(benchmark::kMillisecond);

}  // namespace
