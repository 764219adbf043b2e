/*
 * Builds the cell's picture and label once in setUp and refills them for each channel in
 * configureCellWithCellDatas. The second dereferences the views the first makes, so setUp has to
 * run before data arrives.
 */
#include "src/live/timeline/TBLiveCell.hpp"

#include "platform/ui/Image.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"

void TBLiveCell::setUp() {
  TWCell::setUp();
  iv_pragram_ = ui::make<TWImageView>(ui::Rect{21.5, 4, 26, 26});
  iv_pragram_->setBackgroundColor(ui::Color::clear());
  lb_pragram_ = ui::make<TWLabel>(ui::Rect{0, 32, 69, 24});
  lb_pragram_->setTextAlignment(ui::TextAlignment::Center);
  lb_pragram_->setFont(ui::Font::system(12));
  lb_pragram_->setTextColor(ui::Color::rgba(0.2, 0.2, 0.2));
  lb_pragram_->setBackgroundColor(ui::Color::clear());
  layer().contents = ui::Image::named(kArrowPicture);
  contentView()->addSubview(iv_pragram_);
  contentView()->addSubview(lb_pragram_);
}

void TBLiveCell::configureCellWithCellDatas(const std::any& data) {
  const auto* channel = std::any_cast<std::shared_ptr<LiveMediaInfo>>(&data);
  // Data of another type, or a null channel, leaves the previous picture and title standing.
  if (!channel || !*channel) return;
  const std::string picture = (*channel)->pic_url().value_or("");
  // An empty address skips imagePath, so no path is built from nothing.
  iv_pragram_->setImageWithURL(picture.empty() ? picture : MediaItem::imagePath(picture),
                               ui::Image::named(kPlaceholder));
  lb_pragram_->setText((*channel)->title().value_or(""));
}
