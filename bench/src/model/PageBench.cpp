// Building the record tree of a large page reply, beside the bare JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/model/MediaAreaItem.hpp"

namespace {

namespace fs = std::filesystem;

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

// 60 sections of every kind: 20 items, three child blocks of 10, a category and two tabs of 10.
std::string largePageReply() {
  static const int kCodes[] = {1, 0, 68, 59, 65, 74, 102, 120};
  fnd::Json sections = fnd::Json::array();
  for (int s = 0; s < 60; ++s) {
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
    std::string templ = (fs::temp_directory_path() / "zevo-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    home = templ;
    fnd::AppHome::setUp(home, home / "bundle");
    fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.zevo.test/");
    fnd::DateFormat::setDeviceZone("Asia/Shanghai");
    reply = largePageReply();
  }
  ~Setting() {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  fs::path home;
  std::string reply;
};

const std::string& reply() {
  static Setting setting;
  return setting.reply;
}

void BM_ParseReply(benchmark::State& state) {
  const std::string& bytes = reply();
  for (auto _ : state) {
    auto parsed = fnd::json::parse(bytes);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseReply)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuildPage(benchmark::State& state) {
  const std::string& bytes = reply();
  std::size_t sections = 0;
  for (auto _ : state) {
    auto parsed = fnd::json::parse(bytes);
    auto page = MediaAreaItem::initWithDictionary(*parsed);
    sections = page->numberOfSections();
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(BM_ParseAndBuildPage)->Unit(benchmark::kMillisecond);

// What a redraw asks of every cell of the page.
void BM_WalkPageCells(benchmark::State& state) {
  auto page = MediaAreaItem::initWithDictionary(*fnd::json::parse(reply()));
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
