/*
 * Holds multi-line text and keeps its scroll offset in step with the measured height. Typing goes
 * through change(), which needs editing to be on, asks for consent, stores the text, adjusts the
 * offset and only then calls didChange. The height is measured again on each request, so the
 * scroll limits follow the current text, font and width.
 */
#include "platform/ui/TextView.hpp"

#include <algorithm>

namespace ui {

Size TextView::sizeThatFits(Size size) const {
  double width = std::max(0.0, size.width);
  // Kept at 1 or more because measureText takes a width of 0 as no limit, which would lay a narrow
  // view's text out unwrapped.
  double textWidth = std::max(1.0, width - textInsets.left - textInsets.right);
  // An empty text still takes one line, where the caret and the placeholder go.
  double height = measureText(text_, font_, textWidth).height;
  return {width, height + textInsets.top + textInsets.bottom};
}

double TextView::contentHeight() const {
  return sizeThatFits(bounds().size).height;
}

void TextView::setContentOffset(Point offset, bool) {
  if (offset == contentOffset_) return;
  contentOffset_ = offset;
  setNeedsDisplay();
}

void TextView::setContentInset(const EdgeInsets& inset) {
  contentInset_ = inset;
  setNeedsDisplay();
}

double TextView::lastLineOffset() const {
  // Content 300 high in a view 200 high with no content inset gives 100; content 150 high gives 0.
  return std::max(0.0, contentHeight() + contentInset_.top + contentInset_.bottom - bounds().height());
}

void TextView::followLastLine() {
  // While editing, the offset moves down to reveal a new last line. The second test pulls it back
  // when a deletion has shortened the text.
  if (editing_ && contentOffset_.y < lastLineOffset()) setContentOffset({contentOffset_.x, lastLineOffset()});
  if (contentOffset_.y > lastLineOffset()) setContentOffset({contentOffset_.x, lastLineOffset()});
}

void TextView::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  setNeedsDisplay();
  // Text set by the program never scrolls down to its end; the offset is only pulled back if it
  // now lies past the limit.
  if (contentOffset_.y > lastLineOffset()) setContentOffset({contentOffset_.x, lastLineOffset()});
}

void TextView::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  setNeedsDisplay();
}

void TextView::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}

bool TextView::canBecomeFirstResponder() const {
  return editable && (!shouldBeginEditing || shouldBeginEditing());
}

void TextView::didBecomeFirstResponder() {
  editing_ = true;
  if (didBeginEditing) didBeginEditing();
}

void TextView::didResignFirstResponder() {
  editing_ = false;
  if (didEndEditing) didEndEditing();
}

void TextView::touchesEnded(const std::vector<Touch>& touches) {
  if (!touches.empty() && bounds().contains(touches.front().locationIn(this))) becomeFirstResponder();
}

bool TextView::change(TextRange range, const std::string& replacement) {
  if (!editing_) return false;
  if (shouldChangeText && !shouldChangeText(range, replacement)) return false;
  std::string next = utf8::replace(text_, range, replacement);
  if (next == text_) return false;
  text_ = std::move(next);
  setNeedsDisplay();
  followLastLine();
  if (didChange) didChange();
  return true;
}

bool TextView::insertText(const std::string& text) {
  if (text.empty()) return false;
  return change({utf8::length(text_), 0}, text);
}

bool TextView::deleteBackward() {
  std::size_t n = utf8::length(text_);
  return n > 0 && change({n - 1, 1}, "");
}

}  // namespace ui
