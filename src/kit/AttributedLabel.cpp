/*
 * Keeps the styled text in an optional and hands it to the base label again after each change. The
 * base label's own font and colour serve as the defaults from which setText builds a new styled
 * text.
 */
#include "src/kit/AttributedLabel.hpp"

AttributedLabel::AttributedLabel(const ui::Rect& frame) : ui::Label(frame) {
  ui::Label::setTextColor(ui::Color::black());
  ui::Label::setFont(ui::Font::system(15));
}

// Setting "" when there is no styled text wipes what the label showed before.
void AttributedLabel::show() {
  if (attString_)
    ui::Label::setAttributedText(*attString_);
  else
    ui::Label::setText("");
  setNeedsDisplay();
}

void AttributedLabel::setText(const std::string& text) {
  attString_ = ui::AttributedString(text, font(), textColor());
  show();
}

void AttributedLabel::clearText() {
  attString_.reset();
  show();
}

void AttributedLabel::setTextColor(const ui::Color& color) {
  // The base label is told even without a text, so that a later setText picks the colour up.
  ui::Label::setTextColor(color);
  if (attString_) attString_->setColor(color);
  show();
}

void AttributedLabel::setFont(const ui::Font& font) {
  ui::Label::setFont(font);
  if (attString_) attString_->setFont(font);
  show();
}

bool AttributedLabel::inside(int fromIndex, int length) const {
  if (!attString_ || fromIndex < 0 || length < 0) return false;
  const auto start = static_cast<std::size_t>(fromIndex);
  // With 5 characters, start 3 and length 2 pass (3 + 2 = 5); length 3 fails, and so does start 5
  // even with length 0.
  return start < attString_->length() && start + static_cast<std::size_t>(length) <= attString_->length();
}

void AttributedLabel::setColor(const ui::Color& color, int fromIndex, int length) {
  if (!inside(fromIndex, length)) return;
  attString_->setColor(color, fromIndex, length);
  show();
}

void AttributedLabel::setFont(const ui::Font& font, int fromIndex, int length) {
  if (!inside(fromIndex, length)) return;
  attString_->setFont(font, fromIndex, length);
  show();
}

void AttributedLabel::setStyle(int style, int fromIndex, int length) {
  if (!inside(fromIndex, length)) return;
  attString_->setUnderline(static_cast<ui::UnderlineStyle>(style), fromIndex, length);
  show();
}
