#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Control.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Utf8.hpp"

namespace ui {

// One line of editable text. A tap makes it first responder (the keyboard comes up); the
// keyboard's input arrives through insertText, deleteBackward and returnKey, always at the
// end of the text. Each accepted change sends EditingChanged.
class TextField : public Control {
 public:
  enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
  enum class BorderStyle { None, Line, Bezel, RoundedRect };

  explicit TextField(const Rect& frame = {}) : Control(frame) {}

  const std::string& text() const { return text_; }
  // Set by the program: no event.
  void setText(const std::string& text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Left;
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  ClearButtonMode clearButtonMode = ClearButtonMode::Never;
  BorderStyle borderStyle = BorderStyle::None;
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  bool clearsOnBeginEditing = false;

  // What the field shows: a dot per character when secure.
  std::string displayedText() const;
  bool isEditing() const { return editing_; }
  bool clearButtonVisible() const;

  // Where the drawing puts the text, the text being edited, the placeholder and the clear
  // button, for the given bounds. A subclass moves them by overriding. By default the text
  // keeps clear of the border's margin and of a clear button that shows.
  virtual Rect textRectForBounds(const Rect& bounds) const;
  virtual Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
  virtual Rect placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
  virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
  static constexpr double kBorderMargin = 7;
  static constexpr double kClearButtonSize = 16;

  // The delegate's part: each consent is asked when set, and absent means yes.
  std::function<bool()> shouldBeginEditing;
  std::function<bool()> shouldEndEditing;
  std::function<bool()> shouldClear;
  std::function<bool()> shouldReturn;
  std::function<bool(TextRange, const std::string&)> shouldChangeCharacters;
  std::function<void()> didBeginEditing;
  std::function<void()> didEndEditing;

  // Keyboard input while editing; each answers whether the text changed.
  bool insertText(const std::string& text);
  bool deleteBackward();
  // The return key: unless shouldReturn refuses, sends EditingDidEndOnExit, and ends editing
  // when something listens to that event.
  void returnKey();
  // The clear button, when it shows.
  bool tapClearButton();

  bool canBecomeFirstResponder() const override;
  bool canResignFirstResponder() override { return !shouldEndEditing || shouldEndEditing(); }
  bool isTextInput() const override { return true; }

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void endTracking(const Touch& touch) override;

 private:
  bool change(TextRange range, const std::string& replacement);

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::system(17);
  bool secure_ = false;
  bool editing_ = false;
};

}  // namespace ui
