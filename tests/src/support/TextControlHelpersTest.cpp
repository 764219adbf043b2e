/*
 * Checks two view helpers: the size a label's text takes when wrapped at the label's own width,
 * and a character limit attached to a text field. The label's result is compared with
 * ui::measureText at the same font and width. The limit is tested by typing into a focused field,
 * and then by applying it on demand to text the program has set.
 */
#include <memory>
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Window.hpp"
#include "src/support/view/UILabelBpExtension.hpp"
#include "src/support/view/UITextFieldLimitLength.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class TextControlHelpersTest : public zt::AppTest {};

TEST_F(TextControlHelpersTest, LabelSizeAtItsWidth) {
  auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, 100, 20});
  label->setFont(ui::Font::system(14));
  label->setNumberOfLines(0);
  const std::string text = "一段很长的节目介绍文字，需要折成好几行才能放得下。";
  label->setText(text);
  const ui::Size size = UILabelBpExtension::sizeFitsWidth(*label);
  EXPECT_LE(size.width, 100);
  EXPECT_EQ(size, ui::measureText(text, ui::Font::system(14), 100));
  EXPECT_GT(size.height, 2 * ui::Font::system(14).lineHeight());  // wrapped, not cut at the frame
  // At four times the width the same text folds into fewer lines, so the measured height must
  // fall.
  label->setFrame({0, 0, 400, 20});
  EXPECT_LT(UILabelBpExtension::sizeFitsWidth(*label).height, size.height);
  label->setText("");
  EXPECT_EQ(UILabelBpExtension::sizeFitsWidth(*label), (ui::Size{0, 0}));
}

TEST_F(TextControlHelpersTest, FieldKeepsItsFirstCharactersUpToTheLimit) {
  auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
  window->makeKeyAndVisible();
  auto field = std::make_shared<ui::TextField>(ui::Rect{10, 10, 200, 30});
  window->addSubview(field);
  UITextFieldLimitLength::limitTextLength(*field, 11);
  ASSERT_TRUE(field->becomeFirstResponder());

  field->insertText("1380013800");
  EXPECT_EQ(field->text(), "1380013800");
  field->insertText("0");  // the eleventh
  EXPECT_EQ(field->text(), "13800138000");
  field->insertText("9");  // the twelfth typed
  EXPECT_EQ(field->text(), "13800138000");
  field->deleteBackward();
  // The deletion left ten characters, so just the first of these three fits, as the eleventh.
  field->insertText("123");  // pasted past the limit
  EXPECT_EQ(field->text(), "13800138001");

  // A new limit replaces the old one; characters, not bytes, are counted.
  UITextFieldLimitLength::limitTextLength(*field, 3);
  field->setText("");
  // Five characters of three UTF-8 bytes each; a limit of 3 bytes would have kept one of them
  // instead of three.
  field->insertText("中文输入法");
  EXPECT_EQ(field->text(), "中文输");
  // Text set by the program is not an editing change.
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abcdef");
  // Applies the stored limit of 3 at once, which setText alone did not do.
  UITextFieldLimitLength::textFieldTextLengthLimit(*field);
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(TextControlHelpersTest, FieldWithoutALimitIsLeftAlone) {
  auto field = std::make_shared<ui::TextField>();
  field->setText("any length of text");
  UITextFieldLimitLength::textFieldTextLengthLimit(*field);
  EXPECT_EQ(field->text(), "any length of text");
}

}  // namespace
