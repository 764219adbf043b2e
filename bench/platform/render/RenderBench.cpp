// Drawing a screen of the usual complexity (a title bar, a list of eight rows with a picture
// and two lines of text each, a tab bar) at the phone's scale, as the desktop host does for
// every frame that changed; and the check the host makes on the frames that did not. A second
// screen draws itself: gradient layers, round masked pictures, drawn badges and dashed lines,
// and labels with runs of style that lay themselves out again every frame. A third casts
// shadows: an open side menu with cards.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/SceneWatcher.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/GraphicsContext.hpp"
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

// A download badge: a wedge of a gradient, clockwise from twelve o'clock.
class Badge : public ui::View {
 public:
  using View::View;
  double progress = 0.6;
  void draw(ui::GraphicsContext& g, const Rect&) override {
    const ui::Point c{bounds().width() / 2, bounds().height() / 2};
    const double end = (progress * 360 - 90) / 180 * M_PI;
    ui::BezierPath wedge;
    wedge.addArc(c, bounds().width() / 2, -M_PI / 2, end, true);
    wedge.addArc(c, 0, end, -M_PI / 2, false);
    wedge.close();
    g.save();
    g.clip(wedge);
    g.drawLinearGradient({{Color::rgba(0.51, 0.69, 0.18), Color::rgba(0.3, 0.5, 0.1)}, {0, 1}}, {0, 0},
                         {0, bounds().height()});
    g.restore();
  }
};

// A dashed rule under a row.
class Rule : public ui::View {
 public:
  using View::View;
  void draw(ui::GraphicsContext& g, const Rect&) override {
    g.setStrokeColor(Color::fromWhite(0.6));
    g.setLineWidth(0.5);
    g.setLineDash({2, 2});
    g.strokeLine({0, bounds().midY()}, {bounds().width(), bounds().midY()});
  }
};

// A comment row: a round avatar, a styled name line measured to its height, a bubble.
class CommentRow : public ui::View {
 public:
  using View::View;
  void setUp() override {
    avatar = std::make_shared<ui::ImageView>(Rect{10, 8, 40, 40});
    avatar->setImage(picture(80, 80));
    auto circle = ui::Layer::make<ui::ShapeLayer>();
    circle->frame = avatar->bounds();
    circle->path = ui::BezierPath::oval(avatar->bounds());
    avatar->layer().mask = circle;
    addSubview(avatar);
    text = std::make_shared<ui::Label>();
    text->setNumberOfLines(0);
    ui::AttributedString s("观众甲 回复 观众乙：这一集的剧情真精彩，期待下一集 #晚间新闻#",
                           ui::Font::system(13), Color::fromWhite(0.3));
    s.setColor(Color::rgba(0.1, 0.4, 0.9), 0, 3);
    s.setFont(ui::Font::boldSystem(13), 0, 3);
    s.setUnderline(ui::UnderlineStyle::Single, 33, 6);
    text->setAttributedText(s);
    addSubview(text);
    rule = std::make_shared<Rule>();
    addSubview(rule);
  }
  void layoutSubviews() override {
    double width = bounds().width() - 70;
    text->setFrame({60, 8, width, text->sizeThatFits({width, 0}).height});
    rule->setFrame({60, bounds().height() - 2, width, 2});
  }
  std::shared_ptr<ui::ImageView> avatar;
  std::shared_ptr<ui::Label> text;
  std::shared_ptr<Rule> rule;
};

std::shared_ptr<ui::Window> drawnScreen(std::vector<ui::ViewRef>& relaid) {
  auto window = std::make_shared<ui::Window>(Rect{0, 0, 320, 568});
  window->setBackgroundColor(Color::white());
  window->setHidden(false);

  auto header = std::make_shared<ui::View>(Rect{0, 0, 320, 180});
  auto gradient = ui::Layer::make<ui::GradientLayer>();
  gradient->frame = header->bounds();
  gradient->colors = {Color::fromWhite(0.22), Color::fromWhite(0.09)};
  header->layer().addSublayer(gradient);
  auto fade = ui::Layer::make<ui::GradientLayer>();
  fade->frame = header->bounds();
  fade->colors = {Color::clear(), Color::white(), Color::white(), Color::clear()};
  fade->locations = {0, 0.1, 0.9, 1};
  fade->startPoint = {0, 0.5};
  fade->endPoint = {1, 0.5};
  auto strip = std::make_shared<ui::View>(Rect{0, 140, 320, 40});
  strip->layer().mask = fade;
  fade->frame = strip->bounds();
  for (int i = 0; i < 4; ++i) strip->addSubview(label({i * 80.0, 0, 80, 40}, "频道", 16, Color::white()));
  header->addSubview(strip);
  window->addSubview(header);

  auto grid = std::make_shared<ui::View>(Rect{0, 180, 320, 120});
  for (int i = 0; i < 12; ++i) {
    auto cell = std::make_shared<ui::View>(Rect{(i % 6) * 53.0 + 2, (i / 6) * 60.0 + 4, 49, 52});
    cell->setBackgroundColor(Color::fromWhite(0.95));
    cell->layer().cornerRadius = 4;
    cell->layer().borderWidth = 0.5;
    cell->layer().borderColor = Color::fromWhite(0.8);
    cell->addSubview(label({0, 0, 49, 40}, std::to_string(i + 1), 15, Color::black()));
    auto badge = std::make_shared<Badge>(Rect{30, 34, 16, 16});
    badge->progress = (i + 1) / 12.0;
    cell->addSubview(badge);
    grid->addSubview(cell);
  }
  window->addSubview(grid);

  for (int i = 0; i < 4; ++i) {
    auto row = ui::make<CommentRow>(Rect{0, 300 + i * 66.0, 320, 66});
    window->addSubview(row);
    relaid.push_back(row);
  }
  window->layoutIfNeeded();
  return window;
}

// Layout of the rows (measuring their styled text) and drawing of the whole screen, as a
// frame that changed does it; a frame is due every 16 ms and this should take at most 8.
void BM_LayoutAndDrawScreenThatDrawsItself(benchmark::State& state) {
  std::vector<ui::ViewRef> rows;
  auto window = drawnScreen(rows);
  render::Renderer renderer;
  for (auto _ : state) {
    for (const auto& row : rows) row->setNeedsLayout();
    render::Bitmap frame = render::snapshotView(renderer, *window, 2);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.counters["views"] = renderer.stats().visited;
}
BENCHMARK(BM_LayoutAndDrawScreenThatDrawsItself)->Unit(benchmark::kMillisecond);

// An open side menu: the shrunken screen casts its shadow (a rectangular path, blurred 8 pt)
// over the menu, and rounded cards on the menu cast small shadows of their own shape. A frame
// is due every 16 ms and this should take at most 8.
std::shared_ptr<ui::Window> screenWithShadows() {
  auto window = std::make_shared<ui::Window>(Rect{0, 0, 320, 568});
  window->setBackgroundColor(Color::rgba(0.2, 0.3, 0.45));
  window->setHidden(false);
  for (int i = 0; i < 6; ++i) {
    auto card = std::make_shared<ui::View>(Rect{16, 80 + i * 70.0, 150, 56});
    card->setBackgroundColor(Color::white());
    card->layer().cornerRadius = 6;
    card->layer().shadowOpacity = 0.3;
    card->layer().shadowRadius = 3;
    card->layer().shadowOffset = {0, 2};
    card->addSubview(label({12, 16, 126, 24}, "我的收藏", 15, Color::black()));
    window->addSubview(card);
  }
  auto content = typicalScreen();
  auto container = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
  for (const auto& v : std::vector<ui::ViewRef>(content->subviews())) container->addSubview(v);
  container->setBackgroundColor(Color::white());
  container->setTransform(ui::Transform::scale(0.836, 0.836));
  container->setCenter({420, 284});
  auto& layer = container->layer();
  layer.shadowPath = ui::BezierPath::rect(container->bounds());
  layer.shadowOpacity = 0.4;
  layer.shadowRadius = 8;
  layer.shadowOffset = {0, 0};
  window->addSubview(container);
  window->layoutIfNeeded();
  return window;
}

void BM_DrawScreenWithShadows(benchmark::State& state) {
  auto window = screenWithShadows();
  render::Renderer renderer;
  for (auto _ : state) {
    render::Bitmap frame = render::snapshotView(renderer, *window, 2);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.counters["views"] = renderer.stats().visited;
}
BENCHMARK(BM_DrawScreenWithShadows)->Unit(benchmark::kMillisecond);

void BM_CheckUnchangedScreen(benchmark::State& state) {
  std::vector<std::shared_ptr<ui::Window>> windows{typicalScreen()};
  render::SceneWatcher watcher;
  watcher.takeChanges(windows);
  for (auto _ : state) benchmark::DoNotOptimize(watcher.takeChanges(windows));
}
BENCHMARK(BM_CheckUnchangedScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
