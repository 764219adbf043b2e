#pragma once

#include <functional>
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Utf8.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// Several lines of text, editable unless told otherwise, with a placeholder shown while the
// text is empty. A tap makes it first responder; input arrives as for a text field, the
// return key adding a line break.
//
// The text scrolls inside the view: the content is the laid-out text with its insets, the
// content offset moves it up, and the content inset adds room around it. While the user types
// the offset follows the last line when the text is taller than the view.
class TextView : public View {
 public:
  explicit TextView(const Rect& frame = {}) : View(frame) {}

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  bool isPlaceholderShown() const { return text_.empty() && !placeholder_.empty(); }
  Color placeholderColor = Color::fromWhite(0.7);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Left;
  bool editable = true;
  bool selectable = true;
  bool scrollEnabled = true;
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  bool isEditing() const { return editing_; }

  // The height of the text laid out at the view's width, with the text insets.
  double contentHeight() const;
  Point contentOffset() const { return contentOffset_; }
  // Animated: the offset changes at once (the text has no animation of its own to show).
  void setContentOffset(Point offset, bool animated = false);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset);
  EdgeInsets scrollIndicatorInsets;
  bool scrollsToTop = true;
  // The offset that shows the last line at the bottom of the view (0 when the text fits).
  double lastLineOffset() const;

  // The text is set this far in from the view's edges.
  static constexpr EdgeInsets textInsets{8, 5, 8, 5};
  // As wide as asked and as tall as the whole text (at least one line) laid out at that width.
  Size sizeThatFits(Size size) const override;

  std::function<bool()> shouldBeginEditing;
  std::function<bool()> shouldEndEditing;
  std::function<bool(TextRange, const std::string&)> shouldChangeText;
  std::function<void()> didBeginEditing;
  std::function<void()> didEndEditing;
  std::function<void()> didChange;

  bool insertText(const std::string& text);
  bool deleteBackward();
  bool returnKey() { return insertText("\n"); }

  bool canBecomeFirstResponder() const override;
  bool canResignFirstResponder() override { return !shouldEndEditing || shouldEndEditing(); }
  bool isTextInput() const override { return true; }
  // Takes its touches: a tap ends in editing.
  void touchesBegan(const std::vector<Touch>&) override {}
  void touchesMoved(const std::vector<Touch>&) override {}
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>&) override {}

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  bool change(TextRange range, const std::string& replacement);

  void followLastLine();

  std::string text_;
  std::string placeholder_;
  Point contentOffset_;
  EdgeInsets contentInset_;
  Font font_ = Font::system(12);
  bool editing_ = false;
};

}  // namespace ui
