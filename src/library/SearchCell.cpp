/*
 * Draws a search-list row with two labels that setUp builds once; configureCellWithCellDatas
 * rewrites both texts and the name's frame on every call, so a reused cell keeps nothing of its
 * former row.
 */
#include "src/library/SearchCell.hpp"

#include "src/model/MediaInfo.hpp"

void SearchCell::setUp() {
  TWCell::setUp();
  setBackgroundColor(ui::Color::clear());
  contentView()->setBackgroundColor(ui::Color::clear());
  const double w = bounds().width();
  lblLenth_ = ui::make<ui::Label>(ui::Rect{20, 0, 40, kHeight});
  lblLenth_->setFont(ui::Font::system(14));
  lblLenth_->setTextColor(ui::Color::fromWhite(0.533));
  lblLenth_->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(lblLenth_);
  lblName_ = ui::make<ui::Label>(ui::Rect{kNameLeft, 0, w - kNameLeft - 10, kHeight});
  lblName_->setFont(ui::Font::system(14));
  lblName_->setTextColor(ui::Color::black());
  lblName_->setNumberOfLines(1);
  lblName_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  lblName_->setBackgroundColor(ui::Color::clear());
  lblName_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  contentView()->addSubview(lblName_);
}

void SearchCell::configureCellWithCellDatas(const std::any& data) {
  std::shared_ptr<MediaInfo> item;
  // Data that is not exactly a std::shared_ptr<MediaInfo>, or a null one, blanks both labels.
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) item = *media;
  const auto title = item ? item->title() : std::nullopt;
  lblLenth_->setText(title.value_or(""));
  // A title that is present but empty still reserves the tag's space. In a 320-wide row the name
  // gets 233 points from 77 with a title, and 275 points from 35 without.
  const double left = title ? kNameLeftWithTitle : kNameLeft;
  const double w = contentView()->bounds().width();
  lblName_->setFrame({left, 0, std::max(0.0, w - left - 10), kHeight});
  lblName_->setText(item ? item->name().value_or("") : std::string());
}
