// The comment row: its sizes, where its parts stand, the send status, the avatar pictures and
// the copy menu.
#include <gtest/gtest.h>

#include "platform/ui/MenuController.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/detail/JSBubbleMessageCell.hpp"
#include "src/detail/UIImageJSMessagesAvatar.hpp"
#include "tests/src/detail/CommentThreadFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using BubbleCellTest = CommentThreadTest;

// By default the row has a time and no subtitle, so a test names only the message type and the
// avatar style unless it checks the other flags.
std::shared_ptr<JSBubbleMessageCell> makeCell(unsigned type, unsigned avatarStyle, bool timestamp = true,
                                              bool subtitle = false) {
  return ui::make<JSBubbleMessageCell>(type, 0, avatarStyle, timestamp, subtitle, "cell");
}

TEST_F(BubbleCellTest, RowHeightsFromTheTextSize) {
  struct Case {
    double textHeight;
    bool timestamp, subtitle, avatar;
    double bubble, row;
  } cases[] = {
      {20, true, false, true, 32, 64.5},   // max(50, 44) + 14.5
      {40, true, false, true, 52, 78.5},   // 64 + 14.5
      {20, true, false, false, 32, 58.5},  // no avatar: the bubble and its margin
      {20, false, false, false, 32, 44},
      {20, false, true, true, 32, 66},     // a subtitle adds 16
      {100, true, true, true, 112, 154.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textHeight);
    // The bubble is 35 wider than its text, here 100 + 35, whatever the height. The flags play no
    // part in its size; they change only the row.
    EXPECT_EQ(JSBubbleView::bubbleSizeForTextSize({100, c.textHeight}), (ui::Size{135, c.bubble}));
    EXPECT_DOUBLE_EQ(JSBubbleMessageCell::neededHeightForTextSize({100, c.textHeight}, c.timestamp, c.subtitle, c.avatar),
                     c.row);
  }
  // A real text goes the same way through its measured size.
  const std::string text = "第一集就入坑了";
  EXPECT_DOUBLE_EQ(JSBubbleMessageCell::neededHeightForText(text, true, false, true),
                   JSBubbleMessageCell::neededHeightForTextSize(JSBubbleView::textSizeForText(text), true, false, true));
}

// The count comes from the length alone: 32 characters still fit one line, 33 need two, and an
// empty text still counts as one line.
TEST_F(BubbleCellTest, LinesCountCharactersAndLineBreaks) {
  struct Case {
    std::string text;
    unsigned lines;
  } cases[] = {
      {"", 1},
      {std::string(32, 'a'), 1},
      {std::string(33, 'a'), 2},
      {std::string(66, 'a'), 3},
      // Characters, not bytes: 33 Chinese characters are 99 bytes.
      {[] {
         // The string constructor can repeat only a single byte, so the three-byte character is
         // appended in a loop. Counted as bytes, the 99 would need four lines at 32 each instead
         // of two.
         std::string s;
         for (int i = 0; i < 33; ++i) s += "好";
         return s;
       }(),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JSBubbleView::numberOfLinesForMessage(c.text), c.lines);
  }

  // Eight short lines: by length one line (a limit of 80 points), by the breaks eight.
  const std::string lines = "1\n2\n3\n4\n5\n6\n7\n8";
  const double eight = ui::measureText(lines, JSBubbleView::font(), ui::Screen::bounds().width() - 160).height;
  // This guards the check below: if the font were so small that eight lines fitted into 80 points,
  // the length limit would cut nothing off and the comparison would prove nothing.
  ASSERT_GT(eight, 80);
  EXPECT_DOUBLE_EQ(JSBubbleView::textSizeForText(lines).height, eight);
}

TEST_F(BubbleCellTest, PartsStandByTypeAndFlags) {
  const double cw = ui::Screen::bounds().width();
  const std::string text = "剧情反转得猝不及防";
  // The bubble's width depends on the font, so it is asked for once here, and the expected places
  // of the time, the spinner and the outgoing bubble are worked out from it.
  const double s = JSBubbleView::bubbleSizeForText(text).width;

  auto in = makeCell(JSBubbleView::kIncoming, JSBubbleMessageCell::kAvatarSquare);
  in->setTimestamp("08:05:09");
  in->setMessage(text);
  EXPECT_EQ(in->avatarImageView()->frame(), (ui::Rect{0.5, 5, 50, 50}));
  // The bubble view starts at the avatar's 50 points and leaves 60 free on the far side, hence cw
  // - 110. Its height is the 44 of the row less the 14.5 of the name line.
  EXPECT_EQ(in->bubbleView()->frame(), (ui::Rect{50, 14, cw - 110, 44 - 14.5}));
  EXPECT_EQ(in->userNameLabel()->frame(), (ui::Rect{60, 4, cw - 120, 14.5}));
  EXPECT_EQ(in->userNameLabel()->textAlignment(), ui::TextAlignment::Left);
  EXPECT_FALSE(in->sendActivityIndicator());
  // The middle is 14 + 29.5 / 2 = 28.75. The outgoing row below is checked against this same
  // value, so both types must keep the same vertical layout.
  const double cy = in->bubbleView()->frame().midY();
  // The time follows the bubble: 50 for the avatar, s for the bubble and a gap of 5.
  EXPECT_EQ(in->timestampLabel()->frame(), (ui::Rect{s + 55, cy - 7.25, 70, 14.5}));
  EXPECT_EQ(in->bubbleView()->bubbleFrame().origin, (ui::Point{0, 8}));

  auto out = makeCell(JSBubbleView::kOutgoing, JSBubbleMessageCell::kAvatarSquare);
  out->setTimestamp("08:05:09");
  out->setMessage(text);
  const double t = ui::measureText("08:05:09", out->timestampLabel()->font()).width;
  EXPECT_EQ(out->avatarImageView()->frame(), (ui::Rect{cw - 50, 5, 50, 50}));
  EXPECT_EQ(out->bubbleView()->frame().x(), 60);
  EXPECT_EQ(out->userNameLabel()->textAlignment(), ui::TextAlignment::Right);
  ASSERT_TRUE(out->sendActivityIndicator());
  // Mirrored, the bubble ends at cw - 50 and starts s before that. The time's text must end 5
  // points short of it, so x goes back by the measured width t, while the label itself stays 70
  // wide.
  EXPECT_EQ(out->timestampLabel()->frame(), (ui::Rect{cw - 50 - s - t - 5, cy - 7.25, 70, 14.5}));
  // The 25 is the spinner's own width of 20 and the gap of 5, and the 10 is half its height, which
  // centres it on the bubble view.
  EXPECT_EQ(out->sendActivityIndicator()->frame(), (ui::Rect{cw - 50 - s - 25, cy - 10, 20, 20}));
  const auto& bubble = *out->bubbleView();
  EXPECT_EQ(bubble.bubbleFrame().x(), bubble.bounds().width() - s);

  // Without an avatar or a time: the bubble takes the row from x 0, and no other view is made.
  auto bare = makeCell(JSBubbleView::kOutgoing, JSBubbleMessageCell::kAvatarNone, false);
  EXPECT_EQ(bare->bubbleView()->frame(), (ui::Rect{0, 0, cw - 60, 44}));
  EXPECT_FALSE(bare->avatarImageView());
  EXPECT_FALSE(bare->sendActivityIndicator());
  EXPECT_FALSE(bare->timestampLabel());
  EXPECT_FALSE(bare->userNameLabel());
  // Nothing is expected after these two calls: the test passes if they return although the row has
  // no spinner, time or name to update.
  bare->setCommentSendStatus(1);
  bare->setMessage(text);
}

// One cell goes through all the statuses in turn, so the order of the cases matters: 1 has to hide
// the time again after 0 has shown it, and 2 has to stop the spinner that 1 started.
TEST_F(BubbleCellTest, SendingHidesTheTimeBehindTheSpinner) {
  auto cell = makeCell(JSBubbleView::kOutgoing, JSBubbleMessageCell::kAvatarSquare);
  cell->setTimestamp("08:05:09");
  struct Case {
    unsigned status;
    bool spinning, timeShown;
  } cases[] = {{1, true, false}, {0, false, true}, {1, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    cell->setCommentSendStatus(c.status);
    EXPECT_EQ(cell->sendActivityIndicator()->isAnimating(), c.spinning);
    EXPECT_EQ(!cell->timestampLabel()->isHidden(), c.timeShown);
  }
}

TEST_F(BubbleCellTest, AvatarPicturesAreFramedShadedAndClipped) {
  // A plain red picture, so every pixel tells what covered it.
  std::vector<std::uint8_t> px(4 * 4 * 4);
  // The vector starts as zeros, so setting red and alpha in each group of four bytes leaves green
  // and blue at 0.
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 255;
  auto red = ui::Image::fromPixels(4, 4, px);
  const double d = 50, scale = ui::Screen::scale();
  auto circle = UIImageJSMessagesAvatar::js_circleImageWithSize(red, d);
  auto square = UIImageJSMessagesAvatar::js_squareImageWithSize(red, d);
  ASSERT_TRUE(circle && square);
  EXPECT_DOUBLE_EQ(circle->size().width, d * 1.15);
  EXPECT_DOUBLE_EQ(circle->scale(), scale);
  auto at = [&](const ui::ImageRef& image, double x, double y) {
    // Points become pixels by the screen's scale and are cut to whole numbers. There is no range
    // check, so callers must stay inside the picture.
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    const auto* p = &image->rgba()[(py * image->pixelWidth() + px) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  // For d = 50 the margin is 7.5 and the shape 42.5 wide, so it ends at 50 and leaves another 7.5
  // up to the picture's full 57.5.
  const double i = 0.15 * d, side = 0.85 * d;
  // The middle is the picture.
  EXPECT_EQ(at(circle, i + side / 2, i + side / 2), (std::array<int, 4>{255, 0, 0, 255}));
  // Just inside the square's corner: the square's picture, but outside the circle.
  EXPECT_EQ(at(square, i + 2, i + 2)[0], 255);
  // The point (9.5, 9.5) lies about 27 points from the centre at 28.75, beyond the radius of
  // 21.25. Shadow may still reach it, so the alpha is only required to be below half.
  EXPECT_LT(at(circle, i + 2, i + 2)[3], 128);
  // Under the shape the shadow falls (offset one point down, blurred).
  EXPECT_GT(at(circle, i + side / 2, i + side + 2)[3], 0);
  EXPECT_EQ(at(circle, 0.5, 0.5)[3], 0);

  EXPECT_FALSE(UIImageJSMessagesAvatar::js_circleImageWithSize(nullptr, d));
  EXPECT_FALSE(UIImageJSMessagesAvatar::js_circleImageWithSize(red, 0));
}

// The text has a line break inside and a space at its end, so a copy that trimmed or joined lines
// would fail the comparison.
TEST_F(BubbleCellTest, LongPressOffersToCopyExactlyTheText) {
  auto thread = makeThread();
  const std::string text = "配乐真的绝，\n片尾曲循环了一晚上。 ";
  thread->rows = {{0, text}, {1, "我的评论"}};
  thread->tableView()->reloadData();
  settle();
  auto cell = std::dynamic_pointer_cast<JSBubbleMessageCell>(thread->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  auto& menu = ui::MenuController::sharedMenuController();
  // Touches are sent to the window, so the bubble's centre is converted out of the bubble view's
  // own coordinates first.
  const ui::Point p = cell->bubbleView()->convertPoint(cell->bubbleView()->bubbleFrame().center(), nullptr);

  // Not long enough: nothing.
  window()->sendTouch(ui::TouchPhase::Began, p);
  advance(0.3);
  EXPECT_FALSE(menu.isMenuVisible());
  // The finger has now been down for 0.45 seconds in all, so the press must be recognised
  // somewhere between 0.3 and 0.45.
  advance(0.15);
  EXPECT_TRUE(menu.isMenuVisible());
  EXPECT_TRUE(cell->bubbleView()->isSelectedToShowCopyMenu());
  EXPECT_TRUE(cell->isFirstResponder());
  window()->sendTouch(ui::TouchPhase::Ended, p);
  EXPECT_TRUE(menu.isMenuVisible()) << "the press that showed the menu does not close it";

  // A known value goes onto the pasteboard first, so the text found there afterwards can only come
  // from the tap on the button.
  ui::Pasteboard::general().setString("before");
  ASSERT_TRUE(zt::tap(zt::findButton(menu.menuView(), "复制")));
  EXPECT_EQ(ui::Pasteboard::general().string(), text);
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_FALSE(cell->bubbleView()->isSelectedToShowCopyMenu());
  EXPECT_FALSE(cell->isFirstResponder());

  // A touch that ends on the row closes the menu without copying.
  zt::longPress(cell->bubbleView(), 0.5);
  ASSERT_TRUE(menu.isMenuVisible());
  ui::Pasteboard::general().setString("kept");
  zt::tap(cell->bubbleView());
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_FALSE(cell->bubbleView()->isSelectedToShowCopyMenu());
  EXPECT_EQ(ui::Pasteboard::general().string(), "kept");

  // A long press on another row while the menu is open moves the menu and the mark to it.
  auto other = std::dynamic_pointer_cast<JSBubbleMessageCell>(thread->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(other);
  zt::longPress(cell->bubbleView(), 0.5);
  ASSERT_TRUE(menu.isMenuVisible());
  zt::longPress(other->bubbleView(), 0.5);
  ASSERT_TRUE(menu.isMenuVisible());
  EXPECT_FALSE(cell->bubbleView()->isSelectedToShowCopyMenu());
  EXPECT_TRUE(other->bubbleView()->isSelectedToShowCopyMenu());
  const ui::Rect bar = menu.menuView()->frame();
  // The bubble is converted to window coordinates so that it can be compared with the menu's
  // frame.
  const ui::Rect bubble = other->bubbleView()->convertRect(other->bubbleView()->bubbleFrame(), nullptr);
  EXPECT_TRUE(bar.maxY() <= bubble.minY() || bar.minY() >= bubble.maxY()) << "the menu stands by the bubble it copies";
  EXPECT_NEAR(bar.midX(), bubble.midX(), 1);
  ASSERT_TRUE(zt::tap(zt::findButton(menu.menuView(), "复制")));
  EXPECT_EQ(ui::Pasteboard::general().string(), "我的评论");
  EXPECT_FALSE(other->bubbleView()->isSelectedToShowCopyMenu());

  // Shown again later for the first row, the menu marks that row alone.
  zt::longPress(cell->bubbleView(), 0.5);
  EXPECT_TRUE(cell->bubbleView()->isSelectedToShowCopyMenu());
  EXPECT_FALSE(other->bubbleView()->isSelectedToShowCopyMenu());
  // The menu controller is shared, so this tap closes the menu before the test ends.
  zt::tap(cell->bubbleView());
}

}  // namespace
}  // namespace dt
