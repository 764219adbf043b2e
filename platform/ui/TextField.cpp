/*
 * Holds a single line's text and its editing state, and works out where the text and clear button
 * go. Keyboard input and the clear button both pass through change(), which requires editing to be
 * on, asks for consent, stores the result and then sends the event. Gaining and losing first
 * responder status switch editing on and off.
 */
#include "platform/ui/TextField.hpp"

#include <algorithm>

namespace ui {

void TextField::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string dots;
  // Counted in characters, not bytes: a two-byte "é" gives one dot.
  for (std::size_t i = utf8::length(text_); i > 0; --i) dots += "\u2022";
  return dots;
}

namespace {
// The bounds less the margin a border keeps.
Rect insideBorder(const Rect& bounds, TextField::BorderStyle style) {
  double margin = style == TextField::BorderStyle::None ? 0 : TextField::kBorderMargin;
  return {bounds.x() + margin, bounds.y(), std::max(0.0, bounds.width() - 2 * margin), bounds.height()};
}
}  // namespace

Rect TextField::textRectForBounds(const Rect& bounds) const {
  Rect area = insideBorder(bounds, borderStyle);
  // For bounds 200 wide with a border, the margins leave 200 - 2 * 7 = 186, and a visible clear
  // button leaves 186 - 16 - 5 = 165.
  if (clearButtonVisible()) area.size.width = std::max(0.0, area.width() - kClearButtonSize - 5);
  return area;
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  Rect area = insideBorder(bounds, borderStyle);
  return {area.maxX() - kClearButtonSize, area.midY() - kClearButtonSize / 2, kClearButtonSize,
          kClearButtonSize};
}

bool TextField::clearButtonVisible() const {
  if (text_.empty()) return false;
  switch (clearButtonMode) {
    case ClearButtonMode::Always:
      return true;
    case ClearButtonMode::WhileEditing:
      return editing_;
    case ClearButtonMode::UnlessEditing:
      return !editing_;
    case ClearButtonMode::Never:
      break;
  }
  return false;
}

bool TextField::canBecomeFirstResponder() const {
  return isEnabled() && (!shouldBeginEditing || shouldBeginEditing());
}

void TextField::didBecomeFirstResponder() {
  editing_ = true;
  // This bypasses change(), so shouldChangeCharacters is not asked and EditingChanged is not sent.
  if (clearsOnBeginEditing) text_.clear();
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidBegin);
  if (didBeginEditing) didBeginEditing();
}

void TextField::didResignFirstResponder() {
  editing_ = false;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidEnd);
  if (didEndEditing) didEndEditing();
}

void TextField::endTracking(const Touch& touch) {
  if (bounds().contains(touch.locationIn(this))) becomeFirstResponder();
}

bool TextField::change(TextRange range, const std::string& replacement) {
  if (!editing_) return false;
  if (shouldChangeCharacters && !shouldChangeCharacters(range, replacement)) return false;
  std::string next = utf8::replace(text_, range, replacement);
  // An edit that leaves the text as it was counts as no change, so no event goes out.
  if (next == text_) return false;
  // Stored before the event is sent, so that a listener reading text() gets the new value.
  text_ = std::move(next);
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingChanged);
  return true;
}

bool TextField::insertText(const std::string& text) {
  if (text.empty()) return false;
  return change({utf8::length(text_), 0}, text);
}

bool TextField::deleteBackward() {
  std::size_t n = utf8::length(text_);
  if (n == 0) return false;
  return change({n - 1, 1}, "");
}

void TextField::returnKey() {
  if (!editing_ || (shouldReturn && !shouldReturn())) return;
  // Looked up before sending, so a target that removes itself while handling the event still ends
  // editing.
  bool listened = hasTargets(ControlEvent::EditingDidEndOnExit);
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
  if (listened) resignFirstResponder();
}

bool TextField::tapClearButton() {
  if (!clearButtonVisible() || (shouldClear && !shouldClear())) return false;
  // change() refuses unless the field is editing, so it has to become first responder before it
  // can be cleared.
  if (!editing_ && !becomeFirstResponder()) return false;
  return change({0, utf8::length(text_)}, "");
}

}  // namespace ui
