// Views that draw themselves, layers, masks, off-screen pictures and styled text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/PictureContext.hpp"
#include "platform/render/SceneWatcher.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/ImageCoding.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextView.hpp"
#include "tests/platform/render/ReferenceImage.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Color;
using ui::Point;
using ui::Rect;

using rt::near;

// A dashed line across the middle, as the tiles draw between their rows.
class DashedLine : public ui::View {
 public:
  using View::View;
  std::vector<double> dashes{4, 2};
  void draw(ui::GraphicsContext& g, const Rect&) override {
    g.setStrokeColor(Color::fromWhite(0.4));
    g.setLineWidth(2);
    g.setLineDash(dashes);
    g.strokeLine({0, bounds().midY()}, {bounds().width(), bounds().midY()});
  }
};

// A pie wedge from twelve o'clock, clockwise to `progress` of a turn, filled with a vertical
// gradient, as the download badges draw.
class PieWedge : public ui::View {
 public:
  using View::View;
  double progress = 0.375;
  void draw(ui::GraphicsContext& g, const Rect&) override {
    const Rect r = bounds();
    const Point c{r.width() / 2, r.height() / 2};
    const double end = (progress * 360 - 90) / 180 * M_PI;
    ui::BezierPath wedge;
    wedge.addArc(c, std::min(r.width(), r.height()) / 2, -M_PI / 2, end, true);
    wedge.addArc(c, 0, end, -M_PI / 2, false);
    wedge.close();
    g.save();
    g.clip(wedge);
    g.drawLinearGradient({{Color::rgba(1, 0.3, 0.2), Color::rgba(0.2, 0.3, 1)}, {0, 1}}, {0, 0},
                         {0, r.height()});
    g.restore();
  }
};

// Curves, a rounded rectangle, a radial gradient and text measured as layout measures it.
class Sketch : public ui::View {
 public:
  using View::View;
  ui::Size textSize;
  void draw(ui::GraphicsContext& g, const Rect&) override {
    g.setFillColor(Color::rgba(0.95, 0.85, 0.3));
    g.fillPath(ui::BezierPath::roundedRect({4, 4, 52, 32}, 8));
    g.setStrokeColor(Color::rgba(0.1, 0.5, 0.2));
    g.setLineWidth(3);
    g.setLineCap(ui::LineCap::Round);
    ui::BezierPath wave;
    wave.moveTo({64, 30});
    wave.curveTo({120, 30}, {80, 0}, {100, 60});
    wave.quadCurveTo({150, 10}, {140, 40});
    g.strokePath(wave);
    g.save();
    g.clipToRect({160, 4, 32, 32});
    g.drawRadialGradient({{Color::white(), Color::rgba(0.1, 0.2, 0.6)}, {}}, {176, 20}, 0, {176, 20}, 16,
                         true);
    g.restore();
    textSize = g.drawText("画 Draw", {4, 40, 100, 30}, ui::Font::system(14), Color::black());
  }
};

class DrawingTest : public zt::UiTest {};

TEST_F(DrawingTest, CustomDrawingDashedLinePieWedgeCurvesAndText) {
  auto root = std::make_shared<ui::View>(Rect{0, 0, 200, 130});
  root->setBackgroundColor(Color::white());
  auto dashed = std::make_shared<DashedLine>(Rect{0, 0, 200, 10});
  auto pie = std::make_shared<PieWedge>(Rect{10, 14, 40, 40});
  auto sketch = std::make_shared<Sketch>(Rect{0, 60, 200, 70});
  for (auto v : std::initializer_list<ui::ViewRef>{dashed, pie, sketch}) root->addSubview(v);
  render::Bitmap drawn = render::snapshotView(*root, 2);
  EXPECT_TRUE(zt::matchesReference(drawn, "drawing"));

  // Dashes of 4 points on and 2 off: ink at 1 point, gap at 5, ink again at 7.
  EXPECT_TRUE(near(drawn.pixel(2, 10), Color::fromWhite(0.4)));
  EXPECT_TRUE(near(drawn.pixel(10, 10), Color::white()));
  EXPECT_TRUE(near(drawn.pixel(14, 10), Color::fromWhite(0.4)));
  // The wedge covers the right half down to 3/8 of a turn, not the left half.
  const int cx = 2 * 30, cy = 2 * 34;
  EXPECT_FALSE(near(drawn.pixel(cx + 20, cy - 20), Color::white(), 20));
  EXPECT_TRUE(near(drawn.pixel(cx - 20, cy - 20), Color::white()));
  EXPECT_TRUE(near(drawn.pixel(cx - 20, cy + 20), Color::white()));
  // The text reports the size that measuring it gives.
  EXPECT_EQ(sketch->textSize, ui::measureText("画 Draw", ui::Font::system(14), 100));
}

TEST_F(DrawingTest, LayersGradientsShapesAndARoundMaskedAvatar) {
  auto root = std::make_shared<ui::View>(Rect{0, 0, 160, 60});
  root->setBackgroundColor(Color::white());

  // A picture of four coloured quarters in a circle.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool right = x >= 20, bottom = y >= 20;
      rgba.insert(rgba.end(), {std::uint8_t(right ? 0 : 230), std::uint8_t(bottom ? 180 : 40), 90, 255});
    }
  auto avatar = std::make_shared<ui::ImageView>(ui::Image::fromPixels(40, 40, std::move(rgba)));
  avatar->setFrame({10, 10, 40, 40});
  auto circle = ui::Layer::make<ui::ShapeLayer>();
  circle->frame = avatar->bounds();
  circle->path = ui::BezierPath::oval(avatar->bounds());
  avatar->layer().mask = circle;
  root->addSubview(avatar);

  // A rounded gradient card with a border, and a half-transparent shape layer over it.
  auto card = std::make_shared<ui::View>(Rect{60, 10, 90, 40});
  auto gradient = ui::Layer::make<ui::GradientLayer>();
  gradient->frame = card->bounds();
  gradient->colors = {Color::rgba(0.2, 0.6, 0.9), Color::rgba(0.9, 0.3, 0.5)};
  gradient->startPoint = {0, 0.5};
  gradient->endPoint = {1, 0.5};
  gradient->cornerRadius = 8;
  gradient->borderWidth = 2;
  gradient->borderColor = Color::fromWhite(0.2);
  card->layer().addSublayer(gradient);
  auto check = ui::Layer::make<ui::ShapeLayer>();
  check->frame = {30, 8, 30, 24};
  check->path.moveTo({2, 12});
  check->path.lineTo({12, 22});
  check->path.lineTo({28, 2});
  check->fillColor.reset();
  check->strokeColor = Color::white();
  check->lineWidth = 4;
  check->opacity = 0.6;
  gradient->addSublayer(check);
  root->addSubview(card);

  render::Bitmap drawn = render::snapshotView(*root, 2);
  EXPECT_TRUE(zt::matchesReference(drawn, "layers"));
  // Inside the circle the picture shows; its corners are cut away to the white behind.
  EXPECT_TRUE(near(drawn.pixel(2 * 20, 2 * 20), Color::rgba(230 / 255.0, 40 / 255.0, 90 / 255.0)));
  EXPECT_TRUE(near(drawn.pixel(2 * 10 + 2, 2 * 10 + 2), Color::white()));
  EXPECT_TRUE(near(drawn.pixel(2 * 50 - 3, 2 * 50 - 3), Color::white()));
  // The gradient runs left to right inside the border.
  render::Bitmap::Pixel left = drawn.pixel(2 * 66, 2 * 30), right = drawn.pixel(2 * 144, 2 * 30);
  EXPECT_LT(left.r, right.r);
  EXPECT_GT(left.b, right.b);
}

// Shadows of views and layers: a blurred shape of the shadow's colour under them, moved by the
// offset; the shape is the shadow path when there is one, else what the view or layer draws.
TEST_F(DrawingTest, ShadowsFollowTheirPathOrWhatIsDrawnAndFadeWithDistance) {
  auto root = std::make_shared<ui::View>(Rect{0, 0, 300, 120});
  root->setBackgroundColor(Color::white());
  auto shadowed = [&](const Rect& frame) {
    auto v = std::make_shared<ui::View>(frame);
    v->layer().shadowColor = Color::black();
    v->layer().shadowOpacity = 0.6;
    v->layer().shadowRadius = 3;
    v->layer().shadowOffset = {0, 6};
    root->addSubview(v);
    return v;
  };
  // A card: its shadow is its rounded rectangle.
  auto card = shadowed({20, 20, 50, 50});
  card->setBackgroundColor(Color::rgba(1, 0.8, 0.2));
  card->layer().cornerRadius = 4;
  // The same card with a path along its left half only.
  auto half = shadowed({90, 20, 50, 50});
  half->setBackgroundColor(Color::rgba(1, 0.8, 0.2));
  half->layer().shadowPath = ui::BezierPath::rect({0, 0, 25, 50});
  // A round layer on a clear view: the shadow is round too.
  auto ring = shadowed({160, 20, 50, 50});
  auto disc = ui::Layer::make<ui::ShapeLayer>();
  disc->frame = ring->bounds();
  disc->path = ui::BezierPath::oval(ring->bounds());
  disc->fillColor = Color::rgba(0.2, 0.5, 0.9);
  ring->layer().addSublayer(disc);
  // A clipping view casts none.
  auto clipped = shadowed({230, 20, 50, 50});
  clipped->setBackgroundColor(Color::rgba(1, 0.8, 0.2));
  clipped->setClipsToBounds(true);

  render::Bitmap drawn = render::snapshotView(*root, 2);
  auto grey = [&](double x, double y) {
    const auto p = drawn.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    return 255 - (p.r + p.g + p.b) / 3;  // 0 on white, more the darker
  };
  // Under the card: darkest at its edge, lighter further down, gone well past the blur.
  EXPECT_GT(grey(45, 72), 60);
  EXPECT_GT(grey(45, 72), grey(45, 78));
  EXPECT_GT(grey(45, 78), 0);
  EXPECT_EQ(grey(45, 95), 0);
  // The offset moves it down: little above the card, a fringe at its sides.
  EXPECT_LT(grey(45, 18), grey(45, 72));
  EXPECT_GT(grey(18, 50), 0);
  EXPECT_EQ(grey(8, 50), 0);
  // The path: under the left half only.
  EXPECT_GT(grey(100, 72), 60);
  EXPECT_EQ(grey(135, 72), 0);
  // The disc: under its middle, not in the corner of its square.
  EXPECT_GT(grey(185, 72), 60);
  EXPECT_LT(grey(208, 74), 10);
  // The clipping view.
  EXPECT_EQ(grey(255, 72), 0);
  // The cards themselves are drawn over their shadows.
  EXPECT_TRUE(near(drawn.pixel(2 * 45, 2 * 45), Color::rgba(1, 0.8, 0.2)));
  EXPECT_TRUE(near(drawn.pixel(2 * 115, 2 * 45), Color::rgba(1, 0.8, 0.2)));
}

// A shadow of nothing draws nothing; a layer far larger than the screen casts its shadow along
// the edges that show, from its shape or from its path.
TEST_F(DrawingTest, ShadowsOfAnEmptyAndOfAHugeLayer) {
  auto root = std::make_shared<ui::View>(Rect{0, 0, 300, 120});
  root->setBackgroundColor(Color::white());
  auto cast = [](ui::Layer& l) {
    l.shadowColor = Color::black();
    l.shadowOpacity = 0.6;
    l.shadowRadius = 3;
    l.shadowOffset = {0, 6};
  };
  auto empty = std::make_shared<ui::View>(Rect{40, 40, 0, 0});
  empty->setBackgroundColor(Color::red());
  cast(empty->layer());
  auto dot = ui::Layer::make();
  dot->backgroundColor = Color::red();
  cast(*dot);
  empty->layer().addSublayer(dot);
  root->addSubview(empty);
  // Two huge cards whose bottom edges lie at y 60, one drawn, one with its rectangle as path.
  const Rect huge{0, -1e6, 2e6, 1e6 + 60};
  for (double x : {120.0, 210.0}) {
    auto card = std::make_shared<ui::View>(Rect{x, huge.y(), huge.width(), huge.height()});
    card->setBackgroundColor(Color::rgba(1, 0.8, 0.2));
    cast(card->layer());
    if (x > 200) card->layer().shadowPath = ui::BezierPath::rect(card->bounds());
    root->addSubview(card);
  }

  render::Bitmap drawn = render::snapshotView(*root, 2);
  auto grey = [&](double x, double y) {
    const auto p = drawn.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    return 255 - (p.r + p.g + p.b) / 3;
  };
  EXPECT_EQ(grey(40, 46), 0);
  EXPECT_EQ(grey(42, 44), 0);
  for (double x : {160.0, 250.0}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(near(drawn.pixel(static_cast<int>(x * 2), 100), Color::rgba(1, 0.8, 0.2)));
    EXPECT_GT(grey(x, 62), 60);
    EXPECT_EQ(grey(x, 90), 0);
  }
  EXPECT_GT(grey(118, 30), 0);
  EXPECT_EQ(grey(100, 30), 0);
}

ui::AttributedString threeRuns() {
  ui::AttributedString text("Zevo 视频 live now", ui::Font::system(13), Color::fromWhite(0.3));
  text.setColor(Color::rgba(0.85, 0.1, 0.1), 0, 4);
  text.setFont(ui::Font::boldSystem(24), 5, 2);
  text.setUnderline(ui::UnderlineStyle::Single, 5, 2);
  text.setStrikethrough(true, 8, 4);
  text.setColor(Color::rgba(0.1, 0.4, 0.9), 8, 4);
  return text;
}

TEST_F(DrawingTest, LabelAndButtonWithRunsOfStyle) {
  auto root = std::make_shared<ui::View>(Rect{0, 0, 200, 100});
  root->setBackgroundColor(Color::white());
  auto label = std::make_shared<ui::Label>();
  label->setAttributedText(threeRuns());
  label->sizeToFit();
  label->setFrame({8, 4, label->frame().width(), label->frame().height()});
  label->setBackgroundColor(Color::fromWhite(0.93));
  root->addSubview(label);
  auto wrapped = std::make_shared<ui::Label>(Rect{8, 40, 90, 0});
  wrapped->setNumberOfLines(0);
  wrapped->setAttributedText(threeRuns());
  wrapped->setFrame({8, 40, 90, wrapped->sizeThatFits({90, 0}).height});
  wrapped->setBackgroundColor(Color::fromWhite(0.93));
  root->addSubview(wrapped);
  auto button = std::make_shared<ui::Button>(Rect{110, 50, 80, 30});
  ui::AttributedString title("更多 More", ui::Font::system(14), Color::white());
  title.setUnderline(ui::UnderlineStyle::Single, 3, 4);
  button->setAttributedTitle(title);
  button->setBackgroundColor(Color::rgba(0.2, 0.5, 0.3));
  root->addSubview(button);
  EXPECT_TRUE(zt::matchesReference(render::snapshotView(*root, 2), "attributed"));
  EXPECT_EQ(button->titleLabel()->text(), "更多 More");
}

// The rows and columns that hold ink (anything not transparent), as [first, last].
struct Ink {
  int top = -1, bottom = -1, left = -1, right = -1;
};
Ink inkOf(const render::Bitmap& b) {
  Ink ink;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y).a > 0) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

TEST_F(DrawingTest, StyledTextIsMeasuredAsItIsDrawn) {
  const ui::AttributedString text = threeRuns();
  struct Case {
    double width;
    int lines;
  } cases[] = {{0, 1}, {90, 0}, {60, 0}, {90, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(c.lines);
    label->setAttributedText(text);
    ui::Size size = label->sizeThatFits({c.width, 0});
    EXPECT_EQ(size, ui::measureAttributedText(text, c.lines == 1 ? 0 : c.width, c.lines));
    // The big run makes it taller than its base font alone.
    EXPECT_GT(size.height, ui::measureText(text.text(), text.font(), c.width, c.lines).height);
    label->setFrame({{0, 0}, size});
    render::Bitmap drawn = render::snapshotView(*label, 1);
    Ink ink = inkOf(drawn);
    // Everything drawn lies inside, and the ink reaches into its last line: no line was
    // cut for want of height.
    ASSERT_GE(ink.top, 0);
    EXPECT_LE(ink.right, size.width);
    EXPECT_GT(ink.bottom, size.height - text.font().lineHeight());
    EXPECT_LT(ink.bottom, size.height);

    // The context's text call draws the same layout and answers its measured size.
    render::PictureContext picture(size, 1);
    EXPECT_EQ(picture.context().drawText(text, {{0, 0}, size}, ui::TextAlignment::Left, c.lines),
              ui::measureAttributedText(text, size.width, c.lines));
  }
}

// A label sized to its wrapped text draws every line of it: two lines stand closer than twice
// a lone line's height, and the second is not cut for that.
TEST_F(DrawingTest, AWrappedLabelSizedToItsTextDrawsEveryLine) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(ui::Font::boldSystem(16));
  label->setNumberOfLines(0);
  label->setText("您当前正在通过WLAN访问悦瞳4G客户端");
  const ui::Size size = label->sizeThatFits({240, 0});
  ASSERT_GT(size.height, 1.5 * label->font().lineHeight());
  label->setFrame({{0, 0}, size});
  const Ink ink = inkOf(render::snapshotView(*label, 1));
  ASSERT_GE(ink.top, 0);
  EXPECT_GT(ink.bottom, size.height - label->font().lineHeight()) << "the last line is drawn";
}

TEST_F(DrawingTest, BadNumbersInADrawingCallSpoilNothingElse) {
  struct Reckless : ui::View {
    using View::View;
    void draw(ui::GraphicsContext& g, const Rect&) override {
      g.restore();  // without a save
      g.save();
      g.scale(0, 0);
      g.translate(NAN, 1);
      g.setLineWidth(-3);
      g.setLineDash({-1, 2});
      g.setFillColor(Color::red());
      g.fillRect(bounds());
      g.drawLinearGradient({{}, {}}, {0, 0}, {1, 1});
      g.drawText(std::string("\xff\xfe bad"), {0, 12, 20, 8}, ui::Font::system(6), Color::black());
      g.save();  // left open
    }
  };
  auto root = std::make_shared<ui::View>(Rect{0, 0, 40, 20});
  root->addSubview(std::make_shared<Reckless>(Rect{0, 0, 20, 20}));
  auto after = std::make_shared<ui::View>(Rect{20, 0, 20, 20});
  after->setBackgroundColor(Color::blue());
  root->addSubview(after);
  render::Bitmap drawn = render::snapshotView(*root, 1);
  EXPECT_TRUE(near(drawn.pixel(5, 5), Color::red()));
  EXPECT_TRUE(near(drawn.pixel(30, 10), Color::blue()));
}

TEST_F(DrawingTest, HostileNumbersInOneViewLeaveTheRestOfTheFrameDrawn) {
  using Draw = std::function<void(ui::GraphicsContext&)>;
  auto nanLayer = [](ui::View& v) {
    auto l = ui::Layer::make<ui::ShapeLayer>();
    l->frame = {NAN, 0, 10, 10};
    l->path = ui::BezierPath::rect({0, 0, 5, 5});
    v.layer().addSublayer(l);
  };
  auto hugeTurn = [](ui::View& v) {
    auto l = ui::Layer::make<ui::GradientLayer>();
    l->frame = {0, 0, 10, 10};
    l->colors = {Color::red()};
    l->affineTransform = ui::Transform{1e200, 0, 0, 1e200, 0, 0};
    v.layer().addSublayer(l);
  };
  auto nanTurn = [](ui::View& v) {
    auto l = ui::Layer::make();
    l->frame = {0, 0, 10, 10};
    l->backgroundColor = Color::red();
    l->affineTransform = ui::Transform{NAN, 0, 0, 1, 0, 0};
    v.layer().addSublayer(l);
  };
  auto wildShape = [](ui::View& v) {
    auto l = ui::Layer::make<ui::ShapeLayer>();
    l->frame = {0, 0, 10, 10};
    l->path = ui::BezierPath::oval({0, 0, 10, 10});
    l->strokeColor = Color::red();
    l->lineWidth = INFINITY;
    l->lineDashPattern = {NAN, 1};
    l->opacity = NAN;
    l->cornerRadius = NAN;
    l->borderWidth = 1e300;
    v.layer().addSublayer(l);
  };
  auto wildShadow = [](ui::View& v) {
    v.layer().shadowOpacity = 1;
    v.layer().shadowRadius = 1e300;
    v.layer().shadowOffset = {NAN, 1e308};
    ui::BezierPath p;
    p.moveTo({NAN, 0});
    p.lineTo({1e300, -INFINITY});
    v.layer().shadowPath = p;
    auto l = ui::Layer::make();
    l->frame = {0, 0, 10, 10};
    l->backgroundColor = Color::red();
    l->shadowOpacity = INFINITY;
    l->shadowRadius = NAN;
    l->shadowOffset = {-1e300, INFINITY};
    v.layer().addSublayer(l);
  };
  struct Case {
    const char* what;
    Draw draw;
    std::function<void(ui::View&)> layers;
  } cases[] = {
      {"gigantic scale", [](ui::GraphicsContext& g) { g.scale(1e200, 1e200); }, {}},
      {"scales that shrink to nothing",
       [](ui::GraphicsContext& g) {
         for (int i = 0; i < 40; ++i) g.scale(1e-10, 1e-10);
       },
       {}},
      {"translation past the largest number",
       [](ui::GraphicsContext& g) {
         g.translate(1e308, 0);
         g.translate(1e308, 0);
         g.fillRect({0, 0, 5, 5});
       },
       {}},
      {"infinite line width and tiny dashes",
       [](ui::GraphicsContext& g) {
         g.setLineWidth(INFINITY);
         g.setLineDash(std::vector<double>(100000, 1e-9));
         g.strokeLine({0, 0}, {20, 20});
       },
       {}},
      {"paths at NaN and infinity",
       [](ui::GraphicsContext& g) {
         ui::BezierPath p;
         p.moveTo({NAN, 0});
         p.lineTo({INFINITY, -INFINITY});
         p.curveTo({1, 1}, {NAN, NAN}, {1e300, 1});
         g.fillPath(p);
         g.strokePath(p);
         g.clip(p);
         g.fillRect({0, 0, 5, 5});
       },
       {}},
      {"arcs with NaN and infinite angles",
       [](ui::GraphicsContext& g) {
         g.fillPath(ui::BezierPath::arc({5, 5}, NAN, INFINITY, NAN, true));
         g.fillPath(ui::BezierPath::arc({5, 5}, 1e300, 0, 1e300, false));
       },
       {}},
      {"gradients at NaN",
       [](ui::GraphicsContext& g) {
         g.drawLinearGradient({{Color::red(), Color::blue()}, {NAN, INFINITY}}, {NAN, 0}, {0, NAN});
         g.drawRadialGradient({{Color::red()}, {}}, {0, 0}, NAN, {INFINITY, 0}, -1);
       },
       {}},
      {"text at NaN",
       [](ui::GraphicsContext& g) {
         g.drawText("画 x", {NAN, INFINITY, NAN, 10}, ui::Font::system(NAN), Color::black());
       },
       {}},
      {"layer at NaN", {}, nanLayer},
      {"layer turned by a huge transform", {}, hugeTurn},
      {"layer turned by NaN", {}, nanTurn},
      {"shape layer with wild numbers", {}, wildShape},
      {"shadows of wild sizes, offsets and paths", {}, wildShadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Reckless : ui::View {
      using View::View;
      Draw body;
      void draw(ui::GraphicsContext& g, const Rect&) override {
        if (body) body(g);
      }
    };
    auto root = std::make_shared<ui::View>(Rect{0, 0, 40, 20});
    auto reckless = std::make_shared<Reckless>(Rect{0, 0, 20, 20});
    reckless->body = c.draw;
    if (c.layers) c.layers(*reckless);
    root->addSubview(reckless);
    auto after = std::make_shared<ui::View>(Rect{20, 0, 20, 20});
    after->setBackgroundColor(Color::blue());
    root->addSubview(after);
    render::Bitmap drawn = render::snapshotView(*root, 1);
    EXPECT_TRUE(near(drawn.pixel(30, 10), Color::blue()));

    render::PictureContext picture({10, 10}, 1);
    if (c.draw) {
      picture.context().save();
      c.draw(picture.context());
      picture.context().restore();
    }
    picture.context().setFillColor(Color::blue());
    picture.context().fillRect({0, 0, 10, 10});
    ui::ImageRef image = picture.image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba()[2], 255);
  }
}

TEST_F(DrawingTest, APictureContextDrawsAtItsScaleAndReadsBackAsAPicture) {
  render::PictureContext picture({30, 20}, 2);
  ASSERT_TRUE(picture.isValid());
  ui::GraphicsContext& g = picture.context();
  EXPECT_EQ(g.pixelScale(), 2);
  g.setFillColor(Color::rgba(0, 0.5, 1));
  g.fillRect({0, 0, 15, 20});
  auto box = std::make_shared<ui::View>(Rect{0, 0, 10, 10});
  box->setBackgroundColor(Color::red());
  g.translate(20, 5);
  picture.drawView(*box);

  ui::ImageRef image = picture.image();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 60);
  EXPECT_EQ(image->pixelHeight(), 40);
  EXPECT_EQ(image->size(), (ui::Size{30, 20}));
  auto at = [](const ui::ImageRef& i, int x, int y) {
    const auto* p = &i->rgba()[(static_cast<std::size_t>(y) * i->pixelWidth() + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(image, 10, 10), (std::array<int, 4>{0, 128, 255, 255}));
  EXPECT_EQ(at(image, 50, 20), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(at(image, 35, 5)[3], 0);  // not drawn: transparent

  // Through PNG and back the pixels are the same.
  auto png = ui::encodePNG(*image);
  ASSERT_TRUE(png.ok());
  ui::ImageRef back = ui::Image::fromData(*png, 2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba(), image->rgba());

  for (ui::Size bad : {ui::Size{0, 10}, ui::Size{-5, 5}, ui::Size{1e6, 1}, ui::Size{NAN, 3}}) {
    render::PictureContext none(bad, 2);
    EXPECT_FALSE(none.isValid());
    none.context().fillRect({0, 0, 5, 5});
    EXPECT_FALSE(none.image());
  }
}

TEST_F(DrawingTest, AskingForARedrawDrawsTheNewPicture) {
  auto dashed = std::make_shared<DashedLine>(Rect{0, 0, 20, 4});
  window()->addSubview(dashed);
  render::SceneWatcher watcher;
  EXPECT_TRUE(watcher.takeChanges({window()}));
  EXPECT_FALSE(watcher.takeChanges({window()}));
  dashed->dashes = {};
  dashed->setNeedsDisplay();
  EXPECT_TRUE(watcher.takeChanges({window()}));
  // A solid line now: no gap where the dashes had one.
  render::Bitmap drawn = render::snapshotView(*dashed, 1);
  EXPECT_TRUE(near(drawn.pixel(5, 2), Color::fromWhite(0.4)));
  // A sublayer that moves is a change too.
  auto dot = ui::Layer::make();
  dashed->layer().addSublayer(dot);
  EXPECT_TRUE(watcher.takeChanges({window()}));
  dot->frame = {1, 1, 2, 2};
  EXPECT_TRUE(watcher.takeChanges({window()}));
  EXPECT_FALSE(watcher.takeChanges({window()}));
}

}  // namespace
