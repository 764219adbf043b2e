// Paths, styled text, named fonts, layer trees and text view sizes: the data the drawing
// works from.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/BezierPath.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/TextView.hpp"

namespace {

using ui::Point;
using ui::Rect;

bool closeTo(Point a, Point b) {
  return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

Point lastPoint(const ui::BezierPath& p) {
  const auto& e = p.elements().back();
  return e.op == ui::BezierPath::Op::Curve ? e.points[2] : e.points[0];
}

TEST(BezierPath, ArcsTurnTheWayAskedAndStopWhereAsked) {
  const Point c{10, 10};
  struct Case {
    double from, to;
    bool clockwise;
    Point end;
    Rect bounds;  // of the end points and controls, near enough to tell the side it took
  } cases[] = {
      // A quarter clockwise from 3 to 6 o'clock stays in the lower right.
      {0, M_PI / 2, true, {10, 20}, {10, 10, 10, 10}},
      // The same ends counter-clockwise go the long way round, through the top.
      {0, M_PI / 2, false, {10, 20}, {0, 0, 20, 20}},
      // From twelve o'clock clockwise past 3: the right half only.
      {-M_PI / 2, M_PI / 2, true, {10, 20}, {10, 0, 10, 20}},
      // Angles beyond a turn wrap: the same as 0 to a quarter.
      {0, 2 * M_PI + M_PI / 2, true, {10, 20}, {10, 10, 10, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.from << " " << k.to << " " << k.clockwise);
    ui::BezierPath p = ui::BezierPath::arc(c, 10, k.from, k.to, k.clockwise);
    EXPECT_EQ(p.elements().front().op, ui::BezierPath::Op::Move);
    EXPECT_TRUE(closeTo(lastPoint(p), k.end));
    Rect b = p.bounds();
    EXPECT_NEAR(b.minX(), k.bounds.minX(), 0.6);
    EXPECT_NEAR(b.minY(), k.bounds.minY(), 0.6);
    EXPECT_NEAR(b.maxX(), k.bounds.maxX(), 0.6);
    EXPECT_NEAR(b.maxY(), k.bounds.maxY(), 0.6);
  }
  // A full circle ends where it began.
  ui::BezierPath full = ui::BezierPath::arc(c, 10, 0, 2 * M_PI, true);
  EXPECT_TRUE(closeTo(lastPoint(full), {20, 10}));
  EXPECT_EQ(full.elements().size(), 5u);

  // A rounded rectangle's corners are cut to half its shorter side; an oval fills its box.
  Rect rounded = ui::BezierPath::roundedRect({0, 0, 40, 10}, 30).bounds();
  EXPECT_NEAR(rounded.minX(), 0, 1e-9);
  EXPECT_NEAR(rounded.maxY(), 10, 1e-9);
  EXPECT_NEAR(rounded.width(), 40, 1e-9);
  EXPECT_EQ(ui::BezierPath::oval({2, 4, 20, 10}).bounds().size.width, 20);
  // A line without a current point starts there.
  ui::BezierPath line;
  line.lineTo({3, 4});
  EXPECT_EQ(line.elements().front().op, ui::BezierPath::Op::Move);
}

TEST(AttributedString, RunsAreTakenOnlyInsideTheTextAndTheLaterWins) {
  ui::AttributedString s("视频abc", ui::Font::system(12), ui::Color::black());
  EXPECT_EQ(s.length(), 5u);  // characters, not bytes
  struct Case {
    std::size_t start, length;
    bool taken;
  } cases[] = {{0, 5, true},
               {4, 1, true},
               {1, 2, true},
               {5, 0, false},
               {5, 1, false},
               {3, 3, false},
               {0, 0, false},
               {static_cast<std::size_t>(-1), 2, false},
               {2, static_cast<std::size_t>(-1), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << "+" << c.length);
    ui::AttributedString copy = s;
    EXPECT_EQ(copy.setColor(ui::Color::red(), c.start, c.length), c.taken);
    EXPECT_EQ(copy == s, !c.taken);
  }
  s.setColor(ui::Color::red(), 0, 4);
  s.setColor(ui::Color::blue(), 1, 1);
  s.setUnderline(ui::UnderlineStyle::Single, 2, 3);
  EXPECT_EQ(s.colorAt(0), ui::Color::red());
  EXPECT_EQ(s.colorAt(1), ui::Color::blue());
  EXPECT_EQ(s.colorAt(4), ui::Color::black());
  EXPECT_EQ(s.underlineAt(1), ui::UnderlineStyle::None);
  EXPECT_EQ(s.underlineAt(4), ui::UnderlineStyle::Single);
  // A colour for the whole replaces the runs' colours, not their other styles.
  s.setColor(ui::Color::green());
  EXPECT_EQ(s.colorAt(1), ui::Color::green());
  EXPECT_EQ(s.underlineAt(4), ui::UnderlineStyle::Single);
}

TEST(Font, ANamedFontTheMachineLacksIsTheSystemFontOfThatSize) {
  ui::Font missing = ui::Font::named("DINRoundPro-Bold", 15);
  EXPECT_EQ(missing.face(), ui::Font::family());
  EXPECT_EQ(missing.pointSize(), 15);
  EXPECT_EQ(missing.weight(), ui::Font::Weight::Bold);
  const std::string text = "Airplay 投屏";
  EXPECT_EQ(ui::measureText(text, missing), ui::measureText(text, ui::Font::boldSystem(15)));
  EXPECT_EQ(ui::Font::named("STHeitiSC-Medium", 12).face(), ui::Font::family());

  // A family the machine has is used, by its name without spaces; Chinese still shows.
  ASSERT_TRUE(ui::Font::hasFamily("Noto Serif CJK SC"));
  ui::Font serif = ui::Font::named("NotoSerifCJKSC-Regular", 15);
  EXPECT_EQ(serif.face(), "Noto Serif CJK SC");
  EXPECT_NE(ui::measureText("Serif", serif).width, ui::measureText("Serif", ui::Font::system(15)).width);
  EXPECT_GT(ui::measureText("视频", serif).width, 20);
}

TEST(Layer, SublayersMoveBetweenParentsAndKeepTheirOrder) {
  auto a = ui::Layer::make(), b = ui::Layer::make();
  ui::LayerRef x = ui::Layer::make(), y = ui::Layer::make<ui::GradientLayer>(),
               z = ui::Layer::make<ui::ShapeLayer>();
  a->addSublayer(x);
  a->addSublayer(y);
  a->addSublayer(z);
  a->insertSublayer(z, 0);
  EXPECT_EQ(a->sublayers(), (std::vector<ui::LayerRef>{z, x, y}));
  a->insertSublayer(z, 3);  // to the front again, the index counting the others
  EXPECT_EQ(a->sublayers(), (std::vector<ui::LayerRef>{x, y, z}));
  b->addSublayer(y);
  EXPECT_EQ(a->sublayers(), (std::vector<ui::LayerRef>{x, z}));
  EXPECT_EQ(y->superlayer(), b.get());
  a->addSublayer(a);  // not into itself
  EXPECT_EQ(a->sublayers().size(), 2u);
  x->removeFromSuperlayer();
  EXPECT_EQ(x->superlayer(), nullptr);
  a.reset();
  EXPECT_EQ(z->superlayer(), nullptr);
}

TEST(TextView, AnswersTheHeightOfItsWholeTextAtAWidth) {
  ui::TextView view;
  view.setFont(ui::Font::system(14));
  const double insets = ui::TextView::textInsets.top + ui::TextView::textInsets.bottom;
  const double line = view.font().lineHeight();
  EXPECT_EQ(view.sizeThatFits({120, 0}), (ui::Size{120, line + insets}));  // empty: one line
  view.setText("第一行\n第二行\n第三行");
  EXPECT_EQ(view.sizeThatFits({120, 0}).height,
            ui::measureText(view.text(), view.font(), 110).height + insets);
  EXPECT_GT(view.sizeThatFits({120, 0}).height, 2.5 * line + insets);
  view.setText(std::string(200, 'w'));
  EXPECT_GT(view.sizeThatFits({80, 0}).height, view.sizeThatFits({300, 0}).height);
}

}  // namespace
