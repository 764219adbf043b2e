/*
 * Checks that measured text heights agree with what the platform lays out and draws. Container
 * type 0 is measured like a label and type 1 like a text view, which adds its own margins; the
 * other types tried give 0. The text view case is also checked against real pixels by drawing the
 * view and finding its lowest inked row.
 */
#include <memory>
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/TextView.hpp"
#include "src/support/view/NSStringSize.hpp"
#include "src/support/view/UIImageAddition.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class TextSizeTest : public zt::AppTest {
 protected:
  const ui::Font font = ui::Font::system(14);
  const std::string comment =
      "这是一条很长的评论，说的是这个节目有多好看，还有演员的表演 and some Latin words too.";
};

TEST_F(TextSizeTest, LabelHeightWrapsAtTheWidth) {
  const double narrow = NSStringSize::heightForTextContainerType(comment, 0, font, 120);
  const double wide = NSStringSize::heightForTextContainerType(comment, 0, font, 300);
  EXPECT_EQ(narrow, ui::measureText(comment, font, 120).height);
  EXPECT_GT(narrow, wide);
  EXPECT_GE(wide, font.lineHeight());
  EXPECT_EQ(NSStringSize::heightForTextContainerType("", 0, font, 120), 0);
}

TEST_F(TextSizeTest, OtherContainerTypesMeasureNothing) {
  EXPECT_EQ(NSStringSize::heightForTextContainerType(comment, 2, font, 120), 0);
  EXPECT_EQ(NSStringSize::heightForTextContainerType(comment, -1, font, 120), 0);
}

// The lowest row of the picture that has anything drawn on it; -1 when none has.
int lowestInkRow(const ui::ImageRef& image) {
  // Rows are scanned from the bottom up, so the first pixel found decides. A pixel is four bytes
  // with alpha last, hence the step of 4 and the offset of 3.
  for (int y = image->pixelHeight() - 1; y >= 0; --y)
    for (int x = 0; x < image->pixelWidth(); ++x)
      if (image->rgba()[(static_cast<std::size_t>(y) * image->pixelWidth() + x) * 4 + 3] > 0) return y;
  return -1;
}

TEST_F(TextSizeTest, TextViewHeightHoldsAllTheTextItDraws) {
  for (double width : {120.0, 200.0, 300.0}) {
    SCOPED_TRACE(width);
    const double height = NSStringSize::heightForTextContainerType(comment, 1, font, width);
    EXPECT_GT(height, NSStringSize::heightForTextContainerType(comment, 0, font, width));  // its margins
    // Drawn much taller than needed, the text ends inside the measured height, in its last line.
    auto textView = std::make_shared<ui::TextView>(ui::Rect{0, 0, width, height + 100});
    textView->setFont(font);
    textView->setText(comment);
    const auto picture = UIImageAddition::captureView(textView, {0, 0, width, height + 100});
    ASSERT_TRUE(picture);
    const int lowest = lowestInkRow(picture);
    EXPECT_LT(lowest, height);
    // This lower bound catches a height that is too generous; the check above would accept any
    // large value.
    EXPECT_GT(lowest, height - 8 - font.lineHeight());
  }
  // Even without text a text view keeps room for more than one line, while the label type gives 0.
  EXPECT_GT(NSStringSize::heightForTextContainerType("", 1, font, 120), font.lineHeight());
  // The same answer as the text view gives of itself.
  auto textView = std::make_shared<ui::TextView>();
  textView->setFont(font);
  textView->setText(comment);
  EXPECT_EQ(NSStringSize::heightForTextContainerType(comment, 1, font, 200),
            textView->sizeThatFits({200, 0}).height);
}

}  // namespace
