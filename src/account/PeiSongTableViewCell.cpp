/*
 * Stacks three grey captions on the titled card, 28 points apart from y 48, so the last one starts
 * at 104.
 */
#include "src/account/PeiSongTableViewCell.hpp"

#include "src/account/ClaimRows.hpp"

void PeiSongTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  auto card = claim_rows::card(*this, kTitle);
  double y = 48;
  for (const char* field : {"收货人：", "联系电话：", "收货地址："}) {
    auto line = claim_rows::label({14, y, 280, 24}, 14, ui::Color::fromWhite(0.4));
    line->setText(field);
    card->addSubview(line);
    y += 28;
  }
}
