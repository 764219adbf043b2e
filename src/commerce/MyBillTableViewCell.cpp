/*
 * Builds a bill row of seven labels at fixed positions on three lines. setUp creates them through
 * one helper and then fills them with the layout's sample texts. MyBillViewController restores
 * those texts on each row it hands out and overwrites only some of them.
 */
#include "src/commerce/MyBillTableViewCell.hpp"

#include "src/commerce/WalletViews.hpp"

void MyBillTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  const ui::Font small = ui::Font::system(12);
  const ui::Color grey = ui::Color::gray();
  auto add = [this](const ui::Rect& frame, const ui::Font& font, const ui::Color& colour,
                    ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto l = wallet::label(frame, "", font, colour);
    l->setTextAlignment(alignment);
    contentView()->addSubview(l);
    return l;
  };
  titleLabel_ = add({12, 6, 170, 24}, ui::Font::boldSystem(15), ui::Color::black());
  moneyLabel_ = add({180, 6, 108, 24}, ui::Font::boldSystem(15), wallet::kOrange, ui::TextAlignment::Right);
  // The right edge is at 180 + 108 = 288, 12 short of a 300 wide row. The flexible left margin
  // keeps that distance when the row widens.
  moneyLabel_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  titleTimeLabel_ = add({12, 30, 64, 22}, small, grey);
  timeLabel_ = add({76, 30, 130, 22}, small, grey);
  zFLabel_ = add({200, 30, 88, 22}, small, grey, ui::TextAlignment::Right);
  zFLabel_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  numTitleLabel_ = add({12, 52, 52, 22}, small, grey);
  numLabel_ = add({64, 52, 200, 22}, small, grey);
  // Needs all seven labels, so it comes last.
  restoreLayoutTexts();
}

void MyBillTableViewCell::restoreLayoutTexts() {
  titleLabel_->setText(kLayoutTitle);
  moneyLabel_->setText(kLayoutMoney);
  titleTimeLabel_->setText(kLayoutTimeTitle);
  timeLabel_->setText(kLayoutTime);
  zFLabel_->setText(kLayoutPayment);
  numTitleLabel_->setText(kLayoutNumberTitle);
  numLabel_->setText(kLayoutNumber);
}
