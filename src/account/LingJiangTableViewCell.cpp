/*
 * Fills the card that claim_rows::card gives this cell with a picture, a name and a two-line note,
 * all in setUp.
 */
#include "src/account/LingJiangTableViewCell.hpp"

#include "platform/ui/Image.hpp"
#include "src/account/ClaimRows.hpp"

void LingJiangTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  auto card = claim_rows::card(*this, kTitle);
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{14, 50, 72, 72});
  picture->setImage(ui::Image::named("bq_icon01"));
  picture->setContentMode(ui::ContentMode::Center);
  picture->setBackgroundColor(ui::Color::rgba(250 / 255.0, 240 / 255.0, 224 / 255.0));
  card->addSubview(picture);
  // Kept as a member, unlike the picture and the note, so its placeholder text can be replaced
  // after setUp.
  shooptinName = claim_rows::label({98, 58, 196, 22}, 15, ui::Color::fromWhite(0.2));
  shooptinName->setText(kPlaceholderName);
  card->addSubview(shooptinName);
  auto note = claim_rows::label({98, 86, 196, 34}, 12, ui::Color::gray());
  note->setNumberOfLines(2);
  note->setText("闯关问答奖品，由客服核对后寄出");
  card->addSubview(note);
}
