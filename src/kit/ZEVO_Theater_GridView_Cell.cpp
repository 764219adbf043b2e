/*
 * Lays out a poster and a caption once in setUp, then fills both from a record on each configure
 * call, which must therefore come after setUp.
 */
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"

#include "platform/ui/Image.hpp"
#include "src/model/MediaInfo.hpp"

void ZEVO_Theater_GridView_Cell::setUp() {
  TWGridCell::setUp();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  imageView_ = ui::make<TWImageView>(ui::Rect{0, 0, w, kPosterHeight});
  contentView()->addSubview(imageView_);
  // In a cell 171 points high the caption runs from 151 to 165, leaving 6 points below it.
  label_ = ui::make<ui::Label>(ui::Rect{0, h - 20, w, 14});
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->setFont(ui::Font::system(14));
  contentView()->addSubview(label_);
  contentView()->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.96, 1.0));
}

void ZEVO_Theater_GridView_Cell::configureCellWithCellDatas(const std::any& data) {
  std::shared_ptr<MediaInfo> item;
  // Only a shared_ptr to MediaInfo matches; other content leaves item null, and both views are
  // still set, so no earlier caption stays.
  if (const auto* media = std::any_cast<std::shared_ptr<MediaInfo>>(&data)) item = *media;
  label_->setText(item ? item->title().value_or("") : std::string());
  imageView_->setImageWithURL(item ? item->pic_url().value_or("") : std::string(),
                              ui::Image::named(kPlaceholder));
}
