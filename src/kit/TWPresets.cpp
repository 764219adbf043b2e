/*
 * Applies each preset in the constructor body, after the base class has taken the frame, so
 * setters the owner calls later replace these defaults.
 */
#include "src/kit/TWPresets.hpp"

TWLabel::TWLabel(const ui::Rect& frame) : ui::Label(frame) {
  setBackgroundColor(ui::Color::clear());
  setFont(ui::Font::system(15));
  setLineBreakMode(ui::LineBreakMode::TruncateTail);
  setTextAlignment(ui::TextAlignment::Center);
  setTextColor(ui::Color::black());
}

TWImageView::TWImageView(const ui::Rect& frame) : ui::ImageView(frame) {
  setBackgroundColor(ui::Color::clear());
}

TWButton::TWButton(const ui::Rect& frame) : ui::Button(frame) {
  setBackgroundColor(ui::Color::white());
}
