// The comment thread view: its policies, the Send key, the growing field, the keyboard and the
// more button.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Keyboard.hpp"
#include "src/detail/JSBubbleMessageCell.hpp"
#include "src/detail/NSStringJSMessagesView.hpp"
#include "src/detail/UIViewAnimationOptionsForCurve.hpp"
#include "tests/src/detail/CommentThreadFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using MessagesViewTest = CommentThreadTest;

// Each policy is checked over eleven rows as a string of ones and zeros, one character a row. The
// second part checks that these answers reach the table, in the cells' reuse identifiers and in
// the row height.
TEST_F(MessagesViewTest, TimestampAndAvatarPolicies) {
  auto thread = makeThread();
  thread->rows.assign(11, {});
  // Rows 1 and 4 have type 1 and the others type 0, which is what avatar policies 0 and 3 tell
  // apart.
  thread->rows[1].type = thread->rows[4].type = 1;
  auto rowsWith = [&](auto&& has) {
    std::string out;
    for (int row = 0; row < 11; ++row) out += has(ui::IndexPath{0, row}) ? '1' : '0';
    return out;
  };
  struct TimeCase {
    // Policies 0 to 3 mark each row, each second, each third and each fifth, counting from row 0,
    // so policy 3 gives rows 0, 5 and 10. Policy 4 asks for the custom rows. An unknown number
    // such as 9 marks none.
    unsigned policy;
    std::vector<unsigned> custom;
    const char* rows;
  } times[] = {
      {0, {}, "11111111111"},         {1, {}, "10101010101"},
      {2, {}, "10010010010"},         {3, {}, "10000100001"},
      {4, {2, 7}, "00100001000"},     {4, {}, "00000000000"},  // the delegate does not answer
      {9, {}, "00000000000"},
  };
  for (const auto& c : times) {
    SCOPED_TRACE(c.policy);
    thread->policy = c.policy;
    thread->customTimestampRows = c.custom;
    EXPECT_EQ(rowsWith([&](auto p) { return thread->shouldHaveTimestampForRowAtIndexPath(p); }), c.rows);
  }
  struct AvatarCase {
    // An empty value means that no policy is given, and no row then has an avatar, the same result
    // as policy 2.
    std::optional<unsigned> policy;
    const char* rows;
  } avatars[] = {
      {0, "10110111111"}, {1, "11111111111"}, {2, "00000000000"}, {3, "01001000000"}, {std::nullopt, "00000000000"},
  };
  for (const auto& c : avatars) {
    SCOPED_TRACE(c.policy.value_or(99));
    thread->avatars = c.policy;
    EXPECT_EQ(rowsWith([&](auto p) { return thread->shouldHaveAvatarForRowAtIndexPath(p); }), c.rows);
  }

  // Rows of one combination share cells; the height follows the row's flags.
  thread->avatars = 1;
  thread->policy = 1;
  // The table has to ask again, since the policies changed after the thread was made.
  thread->tableView()->reloadData();
  settle();
  auto first = std::dynamic_pointer_cast<JSBubbleMessageCell>(thread->tableView()->cellForRowAtIndexPath({0, 0}));
  auto second = std::dynamic_pointer_cast<JSBubbleMessageCell>(thread->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(first && second);
  // Row 0 has type 0 and a timestamp, row 1 has type 1 and none, and the first and third numbers
  // differ accordingly. Cells with different parts must not share an identifier, or a reused cell
  // would show the wrong ones.
  EXPECT_EQ(first->reuseIdentifier(), "MessageCell_0_0_1_1_0");
  EXPECT_EQ(second->reuseIdentifier(), "MessageCell_1_0_0_1_0");
  EXPECT_DOUBLE_EQ(thread->tableView()->rectForRowAtIndexPath({0, 1}).height(),
                   JSBubbleMessageCell::neededHeightForText("", false, false, true));
}

// Both tables pin down the edges of small helpers. Unknown curves, 7 and -1, fall back to
// ease-in-out, trimming also takes full-width spaces, and lines are counted before trimming.
TEST_F(MessagesViewTest, CurvesTextsAndLines) {
  struct Curve {
    int curve;
    ui::AnimationCurve options;
  } curves[] = {{0, ui::AnimationCurve::EaseInOut},
                {1, ui::AnimationCurve::EaseIn},
                {2, ui::AnimationCurve::EaseOut},
                {3, ui::AnimationCurve::Linear},
                {7, ui::AnimationCurve::EaseInOut},
                {-1, ui::AnimationCurve::EaseInOut}};
  for (const auto& c : curves)
    EXPECT_EQ(UIViewAnimationOptionsForCurve::js_animationOptionsForCurve(c.curve).curve, c.options) << c.curve;

  struct Text {
    std::string text, trimmed;
    // The count is the number of line breaks plus one, so an empty text has one line and "a\n\nb"
    // has three.
    unsigned lines;
  } texts[] = {
      {"  好看 \n", "好看", 2},
      {"\t\n", "", 2},
      {"\xE3\x80\x80全角空格\xE3\x80\x80", "全角空格", 1},
      {"a\n\nb", "a\n\nb", 3},
      {"", "", 1},
  };
  for (const auto& c : texts) {
    EXPECT_EQ(NSStringJSMessagesView::js_stringByTrimingWhitespace(c.text), c.trimmed) << c.text;
    EXPECT_EQ(NSStringJSMessagesView::js_numberOfLines(c.text), c.lines) << c.text;
  }
}

// The return key passes the field's text on unchanged, while the button's handler trims it first.
// Neither clears the field; that happens in finishSend().
TEST_F(MessagesViewTest, TheSendKeySendsTheTextAsItStands) {
  auto thread = makeThread();
  const auto& field = thread->inputToolBarView()->textView();
  EXPECT_EQ(field->text(), JSMessageTextView::kPlaceholder);
  // The placeholder is stored as the field's own text, so this flag is what separates it from
  // typed text. It turns true when editing begins, even before a character is typed.
  EXPECT_FALSE(thread->isUserEnterSth);

  // The first begin of editing empties the field.
  ASSERT_TRUE(zt::tap(field));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(thread->isUserEnterSth);

  // Empty: nothing is sent and no line break goes in.
  EXPECT_FALSE(field->returnKey());
  EXPECT_TRUE(thread->sends.empty());
  EXPECT_EQ(field->text(), "");

  // Spaces only: the delegate gets them untrimmed; the send button would trim them away.
  zt::type(field, "  ");
  EXPECT_FALSE(thread->inputToolBarView()->sendButton()->isEnabled());
  field->returnKey();
  ASSERT_EQ(thread->sends.size(), 1u);
  EXPECT_EQ(thread->sends[0].text, "  ");
  EXPECT_FALSE(thread->sends[0].fromButton);

  // The two spaces are still there because the key did not clear the field, so the next send is "
  // 好看 ".
  zt::type(field, "好看 ");
  EXPECT_TRUE(thread->inputToolBarView()->sendButton()->isEnabled());
  field->returnKey();
  EXPECT_EQ(thread->sends.back().text, "  好看 ");
  EXPECT_EQ(field->text(), "  好看 ") << "the key put no line break in";
  // The button is not in the bar and cannot be tapped, so its handler is called directly.
  thread->JSMessagesView::sendPressed(*thread->inputToolBarView()->sendButton());
  EXPECT_EQ(thread->sends.back().text, "好看");
  EXPECT_TRUE(thread->sends.back().fromButton);
  EXPECT_FALSE(thread->inputToolBarView()->sendButton()->superview()) << "the bar does not show the button";

  // After a send the field shows the placeholder; the next begin of editing empties it.
  thread->finishSend();
  thread->endEditing(true);
  EXPECT_EQ(field->text(), JSMessageTextView::kPlaceholder);
  EXPECT_FALSE(thread->isUserEnterSth);
  ASSERT_TRUE(zt::tap(field));
  EXPECT_EQ(field->text(), "");

  // Ending with an empty field brings the placeholder back, in grey.
  thread->endEditing(true);
  EXPECT_EQ(field->text(), JSMessageTextView::kPlaceholder);
  EXPECT_EQ(field->textColor, ui::Color::lightGray());
}

// The bar, the field and the list's inset must change by the same amount at every line. The one
// exception is a shrinking field, which keeps its height until the bar's animation has run.
TEST_F(MessagesViewTest, TheFieldGrowsToItsLimitAndShrinksAfterTheAnimation) {
  auto thread = makeThread();
  const double h = thread->bounds().height();
  const auto& bar = thread->inputToolBarView();
  const auto& field = bar->textView();
  ASSERT_TRUE(zt::tap(field));
  // The height of a single line is the base from which all growth below is measured.
  const double start = thread->previousTextViewContentHeight;
  ASSERT_GT(start, 0);
  // The keyboard is up: the bar sits on it.
  const double top = h - ui::Keyboard::kHeight;
  EXPECT_EQ(bar->frame(), (ui::Rect{0, top - 40, thread->bounds().width(), 40}));

  // Line after line: the bar grows by the field's growth and stops at the maximum height.
  std::string text = "第1行";
  zt::paste(field, text);
  // Twelve lines go well past the limit, so the loop covers both the growth and the stop.
  for (int line = 2; line <= 12; ++line) {
    zt::paste(field, "\xE2\x80\xA8");  // a line separator: the return key would send
    text = "第" + std::to_string(line) + "行";
    zt::paste(field, text);
    advance(0.3);
    settle();
    const double grown = thread->previousTextViewContentHeight - start;
    // The bar grows upwards, with its lower edge staying on the keyboard. The list gives up the
    // same height, or its last row would slide under the bar.
    EXPECT_DOUBLE_EQ(bar->frame().height(), 40 + grown) << line;
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), top) << line;
    EXPECT_DOUBLE_EQ(thread->tableView()->contentInset().bottom, ui::Keyboard::kHeight + grown) << line;
    EXPECT_LE(thread->previousTextViewContentHeight, JSMessageInputView::maxHeight());
  }
  EXPECT_DOUBLE_EQ(thread->previousTextViewContentHeight, 150) << "held at the four-line limit";
  // The field began at 30 and has grown by as much as its content, from start to 150.
  EXPECT_DOUBLE_EQ(field->frame().height(), 30 + 150 - start);
  // The content is now taller than the field, so scrolling has to be on for the hidden lines to be
  // reached.
  EXPECT_GT(field->contentHeight(), field->bounds().height());
  EXPECT_TRUE(field->scrollEnabled);

  // Deleting everything shrinks the bar back, and the field after the animation.
  while (field->deleteBackward()) {
  }
  EXPECT_DOUBLE_EQ(bar->frame().height(), 40);
  EXPECT_GT(field->frame().height(), 30) << "the field waits for the animation";
  // Time is moved past the animation so that the field takes its final height.
  advance(0.3);
  settle();
  EXPECT_DOUBLE_EQ(field->frame().height(), 30);
  EXPECT_DOUBLE_EQ(thread->tableView()->contentInset().bottom, ui::Keyboard::kHeight);
}

// Six lines are the threshold, counted by line breaks or by length, whichever applies. From there
// the field gets an inset of 4 and scrolls to its end.
TEST_F(MessagesViewTest, FromSixLinesTheFieldShowsItsLastLine) {
  auto thread = makeThread();
  const auto& bar = thread->inputToolBarView();
  const auto& field = bar->textView();
  ASSERT_TRUE(zt::tap(field));
  struct Case {
    std::string text;
    double inset;
    bool showsLast;
  } cases[] = {
      {"1\n2\n3\n4\n5", 0, false},
      {"1\n2\n3\n4\n5\n6", 4, true},
      {std::string(33 * 6, 'x'), 4, true},  // six lines by length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    field->setText(c.text);
    // The offset is set to the top first, so any other value afterwards comes from the adjustment.
    field->setContentOffset({0, 0});
    // A change of 0 keeps the height and still works out the inset and the scroll position again.
    bar->adjustTextViewHeightBy(0);
    EXPECT_EQ(field->contentInset().top, c.inset);
    EXPECT_EQ(field->contentInset().bottom, c.inset);
    if (c.showsLast)
      EXPECT_DOUBLE_EQ(field->contentOffset().y, field->contentHeight() - field->bounds().height());
    else
      EXPECT_EQ(field->contentOffset().y, 0);
  }
}

// The list's bottom inset is the keyboard plus the bar's growth while the keyboard is up, the
// growth alone once it has gone, and 0 for an empty bar.
TEST_F(MessagesViewTest, TheBarFollowsTheKeyboardAndComesBack) {
  auto thread = makeThread();
  const double h = thread->bounds().height();
  const auto& bar = thread->inputToolBarView();
  const auto& table = thread->tableView();
  ui::Keyboard::setAnimationCurve(3);
  int curve = -1;
  auto token = fnd::NotificationCenter::defaultCenter().addObserver(
      ui::Keyboard::WillShowNotification, [&](const fnd::Notification& n) { curve = ui::Keyboard::curve(n); });
  ASSERT_TRUE(zt::tap(bar->textView()));
  // The observer writes to a local variable, so it is removed as soon as the keyboard has
  // appeared.
  fnd::NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(curve, 3);
  EXPECT_DOUBLE_EQ(bar->frame().y(), h - ui::Keyboard::kHeight - 40);
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, ui::Keyboard::kHeight);
  EXPECT_DOUBLE_EQ(table->scrollIndicatorInsets.bottom, ui::Keyboard::kHeight);

  // A grown bar stays whole above the keyboard and, once it goes, at the bottom.
  zt::paste(bar->textView(), "一\xE2\x80\xA8二\xE2\x80\xA8三");
  advance(0.3);
  settle();
  // 40 is the height of a bar with one line; the rest is what the extra lines added.
  const double grown = bar->frame().height() - 40;
  ASSERT_GT(grown, 0);
  thread->endEditing(true);
  settle();
  EXPECT_DOUBLE_EQ(bar->frame().maxY(), h);
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, grown);

  // Emptied: one line at the very bottom, no inset.
  ASSERT_TRUE(zt::tap(bar->textView()));
  while (bar->textView()->deleteBackward()) {
  }
  // The field shrinks only after the animation, so the time has to pass before the keyboard goes.
  advance(0.3);
  thread->endEditing(true);
  settle();
  EXPECT_EQ(bar->frame(), (ui::Rect{0, h - 40, thread->bounds().width(), 40}));
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, 0);
  EXPECT_DOUBLE_EQ(table->scrollIndicatorInsets.bottom, 0);
}

// The stored flag works once. The first bar finds it false, takes the button and sets it to true;
// the second bar finds it true and leaves the button out.
TEST_F(MessagesViewTest, OnlyTheFirstBarAfterMoreBLWasClearedHasTheMoreButton) {
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(JSMessageInputView::kMoreBLKey, false);
  auto first = makeThread();
  auto second = makeThread();
  const double w = first->bounds().width();
  ASSERT_TRUE(first->inputToolBarView()->MoreButton());
  EXPECT_FALSE(first->inputToolBarView()->MoreBL());
  EXPECT_EQ(first->inputToolBarView()->MoreButton()->frame(), (ui::Rect{w - 33.5, 5, 28, 28}));
  // The field gives up 30 points for the button: it is w - 40 wide with it and w - 10 without.
  EXPECT_DOUBLE_EQ(first->inputToolBarView()->textView()->frame().width(), w - 40);
  EXPECT_FALSE(second->inputToolBarView()->MoreButton());
  EXPECT_TRUE(second->inputToolBarView()->MoreBL());
  EXPECT_DOUBLE_EQ(second->inputToolBarView()->textView()->frame().width(), w - 10);
  EXPECT_TRUE(defaults.boolForKey(JSMessageInputView::kMoreBLKey));

  int asked = 0;
  auto token = fnd::NotificationCenter::defaultCenter().addObserver("MoreButtons", [&](const fnd::Notification&) { ++asked; });
  // The second thread is taken away first so that it cannot catch the tap meant for the first.
  second->removeFromSuperview();
  EXPECT_TRUE(zt::tap(first->inputToolBarView()->MoreButton()));
  EXPECT_EQ(asked, 1);
  fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

// With no rows there is no row to scroll to, so both calls must return without moving the list.
TEST_F(MessagesViewTest, ScrollingAnEmptyListDoesNothing) {
  auto thread = makeThread();
  thread->scrollToTopAnimated(false);
  thread->scrollToBottomAnimated(true);
  EXPECT_EQ(thread->tableView()->contentOffset().y, 0);
  EXPECT_EQ(thread->tableView()->backgroundColor(), ui::Color::rgba(0.94, 0.94, 0.94, 1));
  // The thread's own colour is the list's.
  thread->setBackgroundColor(ui::Color::red());
  // The call names the base class to read the view's own colour. It must not be red, because the
  // colour was passed on to the list.
  EXPECT_NE(thread->ui::View::backgroundColor(), ui::Color::red());
}

}  // namespace
}  // namespace dt
