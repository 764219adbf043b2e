/*
 * Checks measured text sizes against font metrics, then checks that a label's own sizing agrees
 * with them. Glyph widths are tested with ranges or tolerances, while the height of a single line
 * must equal lineHeight() exactly. Further arguments to measureText add a width, a line limit and
 * a break mode.
 */
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Font;
using ui::measureText;

class TextMeasureTest : public zt::UiTest {};

TEST_F(TextMeasureTest, SizesComeFromTheFontsMetrics) {
  Font f15 = Font::system(15), f30 = Font::system(30);
  ui::Size one = measureText("Zevo", f15);
  EXPECT_GT(one.width, 20);
  EXPECT_LT(one.width, 60);
  EXPECT_EQ(one.height, f15.lineHeight());
  // Twice the size, about twice the width; whole points.
  ui::Size big = measureText("Zevo", f30);
  EXPECT_NEAR(big.width / one.width, 2.0, 0.15);
  EXPECT_EQ(big.width, std::floor(big.width));
  EXPECT_GT(measureText("Zevo", Font::boldSystem(15)).width, one.width);
  // CJK has its glyphs: each character about one em wide.
  ui::Size cjk = measureText("网络错误", f15);
  // Four characters at 15 points each give 4 x 15 = 60.
  EXPECT_NEAR(cjk.width, 60, 4);
  // Bad bytes are replaced, not trusted.
  EXPECT_GT(measureText(std::string("ab\xff\xfe", 4), f15).width, 0);
}

TEST_F(TextMeasureTest, WidthLimitsWrapAndLineLimitsCut) {
  Font f = Font::system(15);
  const std::string text = "您当前正在通过移动网络访问悦瞳4G客户端，您当前正在通过移动网络访问悦瞳4G客户端";
  double line = f.lineHeight();
  ui::Size free = measureText(text, f);
  EXPECT_EQ(free.height, line);
  ui::Size wrapped = measureText(text, f, 100);
  EXPECT_LE(wrapped.width, 100);
  // About six characters fit in 100 points (6 x 15 = 90) and the text has over 36, so asking for
  // five lines leaves slack.
  EXPECT_GE(wrapped.height, 5 * line - 1);
  ui::Size two = measureText(text, f, 100, 2);
  EXPECT_NEAR(two.height, 2 * line, 1);
  ui::Size words = measureText("one two three four five six", f, 60, 0, ui::LineBreakMode::WordWrap);
  EXPECT_GT(words.height, line);
  // Line breaks in the text start new lines even without a width.
  EXPECT_NEAR(measureText("a\nb\nc", f).height, 3 * line, 1);
}

TEST_F(TextMeasureTest, LabelsMeasureOneLineFreelyAndMoreLinesAtTheirWidth) {
  auto label = std::make_shared<ui::Label>();
  // A label without text takes no space at all, not the height of an empty line.
  EXPECT_EQ(label->sizeThatFits({100, 100}), (ui::Size{0, 0}));
  label->setFont(Font::system(14));
  label->setText("一二三四五六七八九十一二三四五六七八九十");
  ui::Size single = label->sizeThatFits({100, 0});
  // Twenty characters at 14 points need about 280 points, so a one-line label ignores the width
  // offered.
  EXPECT_GT(single.width, 100);
  EXPECT_EQ(single, measureText(label->text(), label->font()));
  label->setNumberOfLines(0);
  ui::Size many = label->sizeThatFits({100, 0});
  EXPECT_LE(many.width, 100);
  EXPECT_GT(many.height, single.height);
  label->setFrame({0, 0, 100, 10});
  // The frame's width of 100 is the limit for wrapping; its height of 10 is replaced.
  label->sizeToFit();
  EXPECT_EQ(label->bounds().size, many);
}

}  // namespace
