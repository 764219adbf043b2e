/*
 * Tests a dialog for a six-character code and a manager that makes room for the keyboard in a
 * scrolling form. In the dialog a text field holds the code, each box shows a dot for one
 * character, and the delegate gets the whole code after each accepted edit and after a redraw. The
 * manager reacts when the keyboard comes and goes by changing the insets of the form it was given
 * last. Each half has its own fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Keyboard.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TextField.hpp"
#include "src/kit/BPKeyboardManager.hpp"
#include "src/kit/BPSecureAlertView.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Stores what the dialog reports. The respondsTo methods tell the dialog which calls it may make,
// and the close answer can be switched off to test that the dialog asks first.
class RecordingDelegate : public BPSecureAlertViewDelegate {
 public:
  explicit RecordingDelegate(bool answersClose = true) : answersClose_(answersClose) {}
  bool respondsToDidClickClose() const override { return answersClose_; }
  void secureAlertViewDidClickClose(BPSecureAlertView&) override { ++closes; }
  bool respondsToDidEnterCode() const override { return true; }
  // Receives the full code each time, not the character just typed.
  void secureAlertView(BPSecureAlertView&, const std::string& code) override { codes.push_back(code); }

  std::vector<std::string> codes;
  int closes = 0;

 private:
  bool answersClose_;
};

class SecureCodeTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    dialog = BPSecureAlertView::initWithTitle("设置支付密码", "请输入6位数字", "用于支付时验证",
                                              "请牢记您的支付密码");
    dialog->setCenter({160, 200});
    // Set before the first redraw, which reports an empty code.
    dialog->delegate = delegate;
    window()->addSubview(dialog);
    settle();  // the first redraw
    // Drops that first empty report, so that tests count from zero.
    delegate->codes.clear();
  }

  // Counts the boxes that show an image; where they are in the row is not looked at.
  std::size_t dots() const {
    std::size_t n = 0;
    for (auto& box : dialog->placeHolderViews) n += box->image() ? 1 : 0;
    return n;
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<BPSecureAlertView> dialog;
};

TEST_F(SecureCodeTest, TypingFillsOneBoxPerCharacterUpToSix) {
  EXPECT_EQ(dialog->bounds().size, (ui::Size{300, 200}));
  EXPECT_EQ(dialog->placeHolderViews.size(), BPSecureAlertView::kMaxCodeLength);
  EXPECT_EQ(zt::textOf(*dialog->titleLabel), "设置支付密码");
  EXPECT_EQ(zt::textOf(*dialog->noteLabel), "请牢记您的支付密码");
  EXPECT_DOUBLE_EQ(dialog->placeHolderViews[0]->layer().borderWidth, 1.0);

  ASSERT_TRUE(zt::tap(dialog->placeHolderCoverBtn));  // the boxes bring the keyboard up
  EXPECT_TRUE(dialog->codeTextField->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::isVisible());

  // The result is the number of characters the field accepted.
  EXPECT_EQ(zt::type(dialog->codeTextField, "1234567"), 6);  // the seventh is refused
  EXPECT_EQ(dialog->codeTextField->text(), "123456");
  EXPECT_EQ(dots(), 6u);
  // Six reports for seven keys: the refused character causes none.
  EXPECT_EQ(delegate->codes, (std::vector<std::string>{"1", "12", "123", "1234", "12345", "123456"}));
  ASSERT_TRUE(dialog->placeHolderViews[5]->image());
  EXPECT_EQ(dialog->placeHolderViews[5]->image()->name(), BPSecureAlertView::kDotImage);

  dialog->codeTextField->deleteBackward();
  EXPECT_EQ(dots(), 5u);
  // The last box is emptied and the shorter code is reported, just as after typing.
  EXPECT_FALSE(dialog->placeHolderViews[5]->image());
  EXPECT_EQ(delegate->codes.back(), "12345");
}

TEST_F(SecureCodeTest, APasteThatWouldMakeTheCodeTooLongIsRefusedWhole) {
  ASSERT_EQ(zt::type(dialog->codeTextField, "1234"), 4);
  // 4 + 3 = 7 characters is over the limit, and nothing of the paste is kept, not even the two
  // that would fit. The later paste makes exactly 6 and passes.
  EXPECT_FALSE(zt::paste(dialog->codeTextField, "567"));
  EXPECT_EQ(dialog->codeTextField->text(), "1234");
  EXPECT_EQ(dots(), 4u);
  EXPECT_TRUE(zt::paste(dialog->codeTextField, "56"));
  EXPECT_EQ(dialog->codeTextField->text(), "123456");
  EXPECT_EQ(delegate->codes.back(), "123456");
}

TEST_F(SecureCodeTest, RedrawAppliesTheTextsResetsTheCodeAndReportsItEmpty) {
  ASSERT_EQ(zt::type(dialog->codeTextField, "123456"), 6);
  dialog->setTitle("确认支付密码");
  dialog->setNote("请再次输入");
  EXPECT_EQ(zt::textOf(*dialog->titleLabel), "设置支付密码");  // texts show at the next redraw
  dialog->redraw();
  dialog->redraw();  // several asks make one redraw
  // The redraw is deferred, so the new texts and the empty code appear after this.
  settle();
  EXPECT_EQ(zt::textOf(*dialog->titleLabel), "确认支付密码");
  EXPECT_EQ(zt::textOf(*dialog->noteLabel), "请再次输入");
  EXPECT_EQ(dialog->codeTextField->text(), "");
  EXPECT_EQ(dots(), 0u);
  // Six reports from typing and one from the redraw; if both requests had been carried out there
  // would be eight.
  ASSERT_EQ(delegate->codes.size(), 7u);
  EXPECT_EQ(delegate->codes.back(), "");
}

TEST_F(SecureCodeTest, CloseReachesOnlyADelegateThatAnswersIt) {
  ASSERT_TRUE(zt::tap(dialog->closeBtn));
  EXPECT_EQ(delegate->closes, 1);
  auto silent = std::make_shared<RecordingDelegate>(false);
  // The test keeps its own reference, so this delegate lives on after it is replaced in the
  // dialog.
  dialog->delegate = silent;
  ASSERT_TRUE(zt::tap(dialog->closeBtn));
  // The tap itself works, but the dialog leaves the call out because the delegate says it does not
  // answer it.
  EXPECT_EQ(silent->closes, 0);
  dialog->delegate.reset();
  EXPECT_TRUE(zt::tap(dialog->closeBtn));  // no delegate at all
}

TEST_F(SecureCodeTest, TheCodeNeverReachesTheLog) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  zt::type(dialog->codeTextField, "918273");
  // The redraw runs inside the capture as well, since it clears and reports the code.
  dialog->redraw();
  settle();
  const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("918273"), std::string::npos);
  // The first four digits are searched too, so a code logged while it is being typed would show
  // up.
  EXPECT_EQ(out.find("9182"), std::string::npos);
}

// Sets up a form taller than the window with a field in it. The manager is initialised but has no
// form yet; each test hands one over at the moment it needs.
class KeyboardManagerTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    form = ui::make<ui::ScrollView>(window()->bounds());
    form->setContentSize({320, 900});
    field = std::make_shared<ui::TextField>(ui::Rect{20, 400, 280, 30});
    form->addSubview(field);
    window()->addSubview(form);
    manager = std::make_shared<BPKeyboardManager>();
    manager->init();
  }
  std::shared_ptr<ui::ScrollView> form;
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<BPKeyboardManager> manager;
};

TEST_F(KeyboardManagerTest, FormGetsTheKeyboardsHeightAsBottomInsetWhileItIsUp) {
  manager->setScrollView(form);
  ASSERT_TRUE(zt::tap(field));  // the recogniser never takes the touch from the field
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(manager->textInput(), field);
  // The third value is the bottom inset, the side the keyboard covers.
  const ui::EdgeInsets up{0, 0, ui::Keyboard::kHeight, 0};
  EXPECT_EQ(form->contentInset(), up);
  EXPECT_EQ(form->scrollIndicatorInsets, up);

  field->resignFirstResponder();
  // When the keyboard goes, both insets return to zero.
  EXPECT_EQ(form->contentInset(), ui::EdgeInsets{});
  EXPECT_EQ(form->scrollIndicatorInsets, ui::EdgeInsets{});
}

TEST_F(KeyboardManagerTest, AFormHandedOverWhileTheKeyboardIsUpWaitsForTheNextNotice) {
  // This field lies outside the form, so the keyboard can be up before the manager knows of any
  // form.
  auto other = std::make_shared<ui::TextField>(ui::Rect{20, 20, 280, 30});
  window()->addSubview(other);
  ASSERT_TRUE(other->becomeFirstResponder());
  manager->setScrollView(form);
  EXPECT_EQ(form->contentInset(), ui::EdgeInsets{});
  // The recogniser is attached at once and last in the list, while the inset has to wait.
  EXPECT_EQ(form->gestureRecognizers().back(), manager->tapGes());

  auto second = ui::make<ui::ScrollView>(window()->bounds());
  manager->setScrollView(second);  // the recogniser moves along
  // The check for an empty list comes first, because back() on an empty vector is undefined.
  EXPECT_TRUE(form->gestureRecognizers().empty() || form->gestureRecognizers().back() != manager->tapGes());
  EXPECT_EQ(second->gestureRecognizers().back(), manager->tapGes());
  EXPECT_EQ(second->contentInset(), ui::EdgeInsets{});

  // The next time the keyboard comes up the new form makes room for it, the old one does not.
  other->resignFirstResponder();
  ASSERT_TRUE(other->becomeFirstResponder());
  EXPECT_EQ(second->contentInset(), (ui::EdgeInsets{0, 0, ui::Keyboard::kHeight, 0}));
  EXPECT_EQ(form->contentInset(), ui::EdgeInsets{});
  other->resignFirstResponder();
  EXPECT_EQ(second->contentInset(), ui::EdgeInsets{});
}

}  // namespace
