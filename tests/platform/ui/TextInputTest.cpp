/*
 * Puts two text fields and a text view into a test window, then checks who holds focus, what the
 * keyboard announces and which edits get through. The fixture listens to four keyboard
 * notifications and appends to three lists in step, so one index into notices, frames and
 * durations describes one notification. Tests give focus by a tap, by typing or by a direct call,
 * and then edit or end editing. The Will notification is posted at once, while the Did one needs
 * settle() first.
 */
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::ControlEvent;
using ui::Keyboard;
using ui::Rect;

class TextInputTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (const char* name : {Keyboard::WillShowNotification, Keyboard::DidShowNotification,
                             Keyboard::WillHideNotification, Keyboard::DidHideNotification}) {
      // The name is captured by value because the loop variable is gone by the time a notification
      // arrives.
      observers.add(name, [this, name](const fnd::Notification& n) {
        notices.push_back(name);
        frames.push_back(Keyboard::endFrame(n));
        durations.push_back(Keyboard::duration(n));
      });
    }
    // The fields cover y 10 to 40 and 50 to 80, so a tap on one cannot land on the other.
    first = std::make_shared<ui::TextField>(Rect{10, 10, 200, 30});
    second = std::make_shared<ui::TextField>(Rect{10, 50, 200, 30});
    window()->addSubview(first);
    window()->addSubview(second);
  }
  fnd::ObserverBag observers;
  std::vector<std::string> notices;
  std::vector<Rect> frames;
  std::vector<double> durations;
  std::shared_ptr<ui::TextField> first, second;
};

TEST_F(TextInputTest, TheKeyboardAnnouncesItsFrameAsItComesAndGoes) {
  ASSERT_TRUE(zt::tap(first));
  EXPECT_TRUE(first->isFirstResponder());
  EXPECT_TRUE(first->isEditing());
  EXPECT_EQ(notices, (std::vector<std::string>{Keyboard::WillShowNotification}));
  settle();
  EXPECT_EQ(notices.back(), Keyboard::DidShowNotification);
  // 320 x 568 screen: the keyboard's 216 points at the bottom.
  EXPECT_EQ(frames[0], (Rect{0, 352, 320, 216}));
  EXPECT_EQ(durations[0], Keyboard::kDuration);
  EXPECT_TRUE(Keyboard::isVisible());

  // Moving to another field keeps the keyboard where it is.
  zt::tap(second);
  EXPECT_TRUE(second->isFirstResponder());
  EXPECT_FALSE(first->isEditing());
  settle();
  // Still the two from the first tap: a change of field posts no hide and show pair.
  EXPECT_EQ(notices.size(), 2u);

  // Ending editing in the window sends it down, off the bottom of the screen.
  window()->endEditing(true);
  settle();
  EXPECT_EQ(notices,
            (std::vector<std::string>{Keyboard::WillShowNotification, Keyboard::DidShowNotification,
                                      Keyboard::WillHideNotification, Keyboard::DidHideNotification}));
  // Index 2 is the WillHide notice. Its frame keeps the size and starts at y 568, the screen's
  // height, so nothing of it stays in sight.
  EXPECT_EQ(frames[2], (Rect{0, 568, 320, 216}));
  EXPECT_FALSE(Keyboard::isVisible());

  // A field that leaves the window takes the keyboard with it.
  first->becomeFirstResponder();
  // There is no settle() after this, so both the keyboard and the responder must be gone as soon
  // as the call returns.
  first->removeFromSuperview();
  EXPECT_FALSE(Keyboard::isVisible());
  EXPECT_EQ(window()->firstResponder(), nullptr);
}

TEST_F(TextInputTest, AFieldThatRefusesToEndKeepsTheKeyboardUnlessForced) {
  first->shouldEndEditing = [] { return false; };
  first->becomeFirstResponder();
  // The second field can take focus only if the first gives it up, so the first field's refusal
  // fails this call.
  EXPECT_FALSE(second->becomeFirstResponder());
  EXPECT_FALSE(window()->endEditing(false));
  EXPECT_TRUE(first->isFirstResponder());
  EXPECT_TRUE(window()->endEditing(true));
  EXPECT_FALSE(first->isFirstResponder());
  first->shouldBeginEditing = [] { return false; };
  // Whether the tap counts as delivered is left open; it only must not end with the field in
  // focus.
  EXPECT_FALSE(zt::tap(first) && first->isFirstResponder());
  EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(TextInputTest, TypingGoesThroughTheFieldsConsentAndReportsEachChange) {
  std::vector<std::string> seen;
  first->addTarget(ControlEvent::EditingChanged,
                   [&](ui::Control& c) { seen.push_back(static_cast<ui::TextField&>(c).text()); });
  // At most eleven characters, as a limit on a phone number field does it.
  first->shouldChangeCharacters = [&](ui::TextRange range, const std::string& s) {
    // This is the length after the edit. With 11 characters, an empty range and one more typed it
    // is 11 - 0 + 1 = 12, which is refused.
    return ui::utf8::length(first->text()) - range.length + ui::utf8::length(s) <= 11;
  };
  // Twelve characters are typed and the result counts those accepted, so the last one is missing.
  EXPECT_EQ(zt::type(first, "138001380001"), 11);
  EXPECT_EQ(first->text(), "13800138000");
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_TRUE(first->deleteBackward());
  // Ten characters are left, and 10 + 2 = 12 is over the limit. The paste is not cut down to the
  // one character that would fit.
  EXPECT_FALSE(zt::paste(first, "12"));  // refused whole
  EXPECT_EQ(first->text(), "1380013800");

  // Characters, not bytes; typing outside editing changes nothing.
  second->setText("悦瞳");
  EXPECT_FALSE(second->insertText("4G"));
  // Typing through the driver brings the field into editing, which the direct insertText above did
  // not. The text is then four characters, and three deletions leave one.
  zt::type(second, "4G");
  second->deleteBackward();
  second->deleteBackward();
  second->deleteBackward();
  EXPECT_EQ(second->text(), "悦");
  second->setSecureTextEntry(true);
  EXPECT_EQ(second->displayedText(), "\u2022");
}

TEST_F(TextInputTest, ClearButtonAndReturnKey) {
  first->clearButtonMode = ui::TextField::ClearButtonMode::WhileEditing;
  first->setText("abc");
  EXPECT_FALSE(first->clearButtonVisible());
  first->becomeFirstResponder();
  EXPECT_TRUE(first->clearButtonVisible());
  int changes = 0;
  first->addTarget(ControlEvent::EditingChanged, [&](ui::Control&) { ++changes; });
  // Clearing counts as one edit, not as one for each of the three characters removed.
  EXPECT_TRUE(first->tapClearButton());
  EXPECT_EQ(first->text(), "");
  EXPECT_EQ(changes, 1);

  // Return ends editing only when someone listens to it, and not when the field says no.
  first->returnKey();
  EXPECT_TRUE(first->isFirstResponder());
  int returns = 0;
  first->addTarget(ControlEvent::EditingDidEndOnExit, [&](ui::Control&) { ++returns; });
  first->shouldReturn = [] { return false; };
  first->returnKey();
  EXPECT_EQ(returns, 0);
  // An empty function means no veto, so the next return reaches the listener and ends editing.
  first->shouldReturn = {};
  first->returnKey();
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(first->isFirstResponder());
}

TEST_F(TextInputTest, ATextViewShowsItsPlaceholderUntilTextArrives) {
  auto view = std::make_shared<ui::TextView>(Rect{10, 100, 300, 100});
  window()->addSubview(view);
  view->setPlaceholder("说点什么吧");
  EXPECT_TRUE(view->isPlaceholderShown());
  int changes = 0;
  view->didChange = [&] { ++changes; };
  ASSERT_TRUE(zt::tap(view));
  EXPECT_TRUE(Keyboard::isVisible());
  zt::type(view, "好看");
  // In a text view the return key adds a line break, which makes the third change after the two
  // typed characters.
  view->returnKey();
  EXPECT_EQ(view->text(), "好看\n");
  EXPECT_FALSE(view->isPlaceholderShown());
  EXPECT_EQ(changes, 3);
  view->shouldChangeText = [](ui::TextRange, const std::string&) { return false; };
  EXPECT_FALSE(view->deleteBackward());
  view->editable = false;
  // Focus is given up first so that the next call is a fresh attempt, which editable = false must
  // stop.
  view->resignFirstResponder();
  EXPECT_FALSE(view->becomeFirstResponder());
}

}  // namespace
