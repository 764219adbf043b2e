/*
 * Holds a label's text as plain characters plus an optional attributed string, and measures
 * whichever is in force. The setters store their value and ask for a redraw; the two text setters
 * also tell the text observers, after both forms have been updated. The sizing methods go through
 * measure, which prefers the attributed string over the plain text and font.
 */
#include "platform/ui/Label.hpp"

#include <algorithm>
#include <utility>

namespace ui {

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
  // Equal characters still go through while an attributed string is set, because this call has to
  // drop it.
  if (text == text_ && !attributed_) return;
  std::string old = std::exchange(text_, text);
  attributed_.reset();
  setNeedsDisplay();
  // Replacing attributed "Hi" with plain "Hi" redraws but notifies nobody, since the characters
  // are the same.
  if (old != text_) textChanges_.notify(old, text_);
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  if (text == attributed_) return;
  std::string old = std::exchange(text_, text ? text->text() : std::string());
  attributed_ = std::move(text);
  setNeedsDisplay();
  if (old != text_) textChanges_.notify(old, text_);
}

void Label::setFont(const Font& font) {
  // With attributed text the same font is applied again, as its runs may differ from font_.
  if (font == font_ && !attributed_) return;
  font_ = font;
  if (attributed_) attributed_->setFont(font);
  setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
  if (color == textColor_ && !attributed_) return;
  textColor_ = color;
  if (attributed_) attributed_->setColor(color);
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(std::optional<Color> color) {
  highlightedTextColor_ = color;
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  lines = std::max(0, lines);
  if (lines == lines_) return;
  lines_ = lines;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  if (mode == lineBreak_) return;
  lineBreak_ = mode;
  setNeedsDisplay();
}

Size Label::measure(double width, int lines, LineBreakMode mode) const {
  return attributed_ ? measureAttributedText(*attributed_, width, lines, mode)
                     : measureText(text_, font_, width, lines, mode);
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  double width = lines_ == 1 ? 0 : std::max(0.0, size.width);
  return measure(width, lines_, lineBreak_);
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
  if (text_.empty()) return {bounds.origin, {0, 0}};
  Size s = measure(bounds.width(), lines, lineBreak_);
  s.height = std::min(s.height, bounds.height());
  // Text 20 high in bounds at y 10 and 50 high starts at 10 + (50 - 20) / 2 = 25. The cap above
  // keeps this offset from going negative.
  return {bounds.x(), bounds.y() + (bounds.height() - s.height) / 2, s.width, s.height};
}

}  // namespace ui
