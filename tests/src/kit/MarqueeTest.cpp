/*
 * Steps a scrolling text label through its timer by moving the test clock, and checks offset,
 * label frame and timer after each stretch. Setting a text sizes the label and starts a run; ticks
 * then move the offset by 14 pt until the end of the text has shown, and one further tick ends the
 * run and resets it. The offset belongs to the view, not to the run, so a new text carries on from
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/TextMeasure.hpp"
#include "src/kit/pmdView.hpp"
#include "tests/src/kit/KitTest.hpp"

namespace {

class MarqueeTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    marquee = ui::make<pmdView>(ui::Rect{0, 0, 120, 40});
    window()->addSubview(marquee);
  }
  // Must use the same font as the label, since the first test compares the two widths exactly.
  static double widthOf(const std::string& text) { return ui::measureText(text, ui::Font::system(14)).width; }
  std::shared_ptr<pmdView> marquee;
};

TEST_F(MarqueeTest, LongTextStepsToItsEndThenShowsItsStartCutOff) {
  const std::string text = "筛选“院线大片,动作,2024,华语”的内容";
  const double width = widthOf(text);
  // More than 42 pt of overflow guarantees at least four steps.
  ASSERT_GT(width, 120 + 14 * 3);
  // Steps of 14 pt until the end of the text shows in the 120 pt window.
  const int steps = static_cast<int>(std::ceil((width - 120) / 14));

  marquee->setText(text);
  EXPECT_EQ(marquee->textlabel()->frame().width(), width);
  EXPECT_EQ(marquee->scrollView()->contentSize().width, width);
  ASSERT_TRUE(marquee->cycleTimer());
  for (int i = 1; i <= steps; ++i) {
    advance(pmdView::kStepInterval);
    ASSERT_DOUBLE_EQ(marquee->offset.x, 14.0 * i) << "step " << i;
    ASSERT_DOUBLE_EQ(marquee->scrollView()->contentOffset().x, 14.0 * i);
    ASSERT_TRUE(marquee->cycleTimer());
  }
  advance(pmdView::kStepInterval);  // the end shows: the run ends
  EXPECT_FALSE(marquee->cycleTimer());
  EXPECT_EQ(marquee->offset.x, 0);
  EXPECT_EQ(marquee->scrollView()->contentOffset().x, 0);
  EXPECT_EQ(marquee->textlabel()->frame(), marquee->scrollView()->frame());
  EXPECT_EQ(marquee->textlabel()->lineBreakMode(), ui::LineBreakMode::TruncateTail);
  advance(5);  // it runs once per text
  EXPECT_EQ(marquee->offset.x, 0);
}

TEST_F(MarqueeTest, ShortTextIsNarrowedToTheWindowAfterOneStep) {
  marquee->setText("筛选电影");
  EXPECT_LT(marquee->textlabel()->frame().width(), 120);
  // One tick both ends the run and gives the label the full 120 pt.
  advance(pmdView::kStepInterval);
  EXPECT_FALSE(marquee->cycleTimer());
  EXPECT_EQ(marquee->textlabel()->frame().width(), 120);
  marquee->setText("");
  EXPECT_EQ(marquee->scrollView()->contentSize().width, 0);
}

TEST_F(MarqueeTest, NewTextDuringARunRestartsTheTimerButKeepsTheOffset) {
  const std::string text = "筛选“院线大片,动作,2024,华语,最新上映”的内容";
  marquee->setText(text);
  advance(pmdView::kStepInterval * 2);
  ASSERT_DOUBLE_EQ(marquee->offset.x, 28);
  advance(0.2);
  marquee->setText(text + "!");
  advance(0.3);  // the old timer would have stepped here
  EXPECT_DOUBLE_EQ(marquee->offset.x, 28);
  // The new timer counts from setText, so its first step falls between 0.3 and 0.4 s after it and
  // adds 14 to the kept 28.
  advance(0.1);
  EXPECT_DOUBLE_EQ(marquee->offset.x, 42);
}

TEST_F(MarqueeTest, ATimerDoesNotOutliveItsView) {
  marquee->setText(std::string(60, 'x'));
  std::weak_ptr<pmdView> weak = marquee;
  marquee->removeFromSuperview();
  marquee.reset();
  // Expiry shows that neither the window nor the running timer still owns the view.
  EXPECT_TRUE(weak.expired());
  advance(1);  // nothing left to step
}

}  // namespace
