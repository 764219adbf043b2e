// Drawing a screen of the usual complexity (a title bar, a list of eight rows with a picture
// and two lines of text each, a tab bar) at the phone's scale, as the desktop host does for
// every frame that changed; and the check the host makes on the frames that did not.
#include <benchmark/benchmark.h>

#include "platform/render/SceneWatcher.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Window.hpp"

namespace {

using ui::Color;
using ui::Rect;

ui::ImageRef picture(int w, int h) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.insert(rgba.end(), {std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h), 128, 255});
  return ui::Image::fromPixels(w, h, std::move(rgba), 2);
}

std::shared_ptr<ui::Label> label(const Rect& frame, const std::string& text, double size, Color color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setText(text);
  l->setFont(ui::Font::system(size));
  l->setTextColor(color);
  return l;
}

std::shared_ptr<ui::Window> typicalScreen() {
  auto window = std::make_shared<ui::Window>(Rect{0, 0, 320, 568});
  window->setBackgroundColor(Color::white());
  window->setHidden(false);

  auto bar = std::make_shared<ui::View>(Rect{0, 0, 320, 64});
  bar->setBackgroundColor(Color::rgba(0.97, 0.97, 0.97));
  bar->addSubview(label({60, 20, 200, 44}, "热门节目", 17, Color::black()));
  auto back = std::make_shared<ui::Button>(Rect{0, 20, 60, 44}, ui::ButtonType::System);
  back->setTitle("返回");
  bar->addSubview(back);
  window->addSubview(bar);

  auto list = std::make_shared<ui::View>(Rect{0, 64, 320, 455});
  list->setClipsToBounds(true);
  auto thumb = picture(200, 120);
  for (int i = 0; i < 8; ++i) {
    auto row = std::make_shared<ui::View>(Rect{0, i * 70.0, 320, 70});
    auto image = std::make_shared<ui::ImageView>(Rect{10, 5, 100, 60});
    image->setImage(thumb);
    image->setContentMode(ui::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    row->addSubview(image);
    row->addSubview(label({120, 10, 190, 22},
                          "晚间新闻 第 " + std::to_string(i + 1) + " 集：今日要闻与天气预报", 16,
                          Color::black()));
    row->addSubview(label({120, 38, 190, 18}, "2015-03-02 20:00 · 播放 12 万次", 12, Color::gray()));
    auto separator = std::make_shared<ui::View>(Rect{10, 69.5, 310, 0.5});
    separator->setBackgroundColor(Color::fromWhite(0.8));
    row->addSubview(separator);
    list->addSubview(row);
  }
  window->addSubview(list);

  auto tabs = std::make_shared<ui::View>(Rect{0, 519, 320, 49});
  tabs->setBackgroundColor(Color::rgba(0.97, 0.97, 0.97));
  auto icon = picture(50, 50);
  const char* titles[] = {"首页", "直播", "频道", "下载", "我的"};
  for (int i = 0; i < 5; ++i) {
    auto item = std::make_shared<ui::Button>(Rect{i * 64.0, 0, 64, 49});
    item->setImage(icon);
    item->setTitle(titles[i]);
    item->setTitleColor(i == 0 ? Color::rgba(0, 0.48, 1) : Color::gray());
    item->titleLabel()->setFont(ui::Font::system(10));
    tabs->addSubview(item);
  }
  window->addSubview(tabs);
  window->layoutIfNeeded();
  return window;
}

void BM_DrawTypicalScreen(benchmark::State& state) {
  auto window = typicalScreen();
  render::Renderer renderer;
  for (auto _ : state) {
    render::Bitmap frame = render::snapshotView(renderer, *window, 2);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.counters["views"] = renderer.stats().visited;
}
BENCHMARK(BM_DrawTypicalScreen)->Unit(benchmark::kMillisecond);

void BM_CheckUnchangedScreen(benchmark::State& state) {
  std::vector<std::shared_ptr<ui::Window>> windows{typicalScreen()};
  render::SceneWatcher watcher;
  watcher.takeChanges(windows);
  for (auto _ : state) benchmark::DoNotOptimize(watcher.takeChanges(windows));
}
BENCHMARK(BM_CheckUnchangedScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
