/*
 * Builds the parts that claim rows have in common: a transparent cell, a white card in it, and a
 * heading with a thin line below. A row calls card once when it is made, since each call adds
 * another card, and then puts its own labels on the view it gets back.
 */
#include "src/account/ClaimRows.hpp"

namespace claim_rows {

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setFont(ui::Font::system(size));
  made->setTextColor(color);
  made->setBackgroundColor(ui::Color::clear());
  return made;
}

std::shared_ptr<ui::View> card(ui::TableViewCell& cell, const std::string& title) {
  cell.selectionStyle = ui::TableViewCellSelectionStyle::None;
  cell.setBackgroundColor(ui::Color::clear());
  cell.contentView()->setBackgroundColor(ui::Color::clear());
  // Starting 6 down and 136 high, the card ends exactly at the row's 142, so the gap between cards
  // comes from the top inset alone.
  auto made = std::make_shared<ui::View>(ui::Rect{6, 6, 308, kRowHeight - 6});
  made->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  made->setBackgroundColor(ui::Color::white());
  cell.contentView()->addSubview(made);
  auto heading = label({14, 10, 280, 22}, 15, ui::Color::fromWhite(0.2));
  // Replaces the regular font that label has just set.
  heading->setFont(ui::Font::boldSystem(15));
  heading->setText(title);
  heading->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  made->addSubview(heading);
  auto line = std::make_shared<ui::View>(ui::Rect{14, 38, 280, 1});
  line->setBackgroundColor(ui::Color::fromWhite(0.9));
  line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  made->addSubview(line);
  return made;
}

}  // namespace claim_rows
