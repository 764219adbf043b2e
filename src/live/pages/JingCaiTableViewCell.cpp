/*
 * Builds the row's three parts once in setUp, fills them in configureCellWithData and places them
 * by hand in layoutSubviews.
 */
#include "src/live/pages/JingCaiTableViewCell.hpp"

#include "platform/ui/Image.hpp"
#include "src/live/ActivityItemModel.hpp"

void JingCaiTableViewCell::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  imageView_ = std::make_shared<ui::ImageView>();
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // An aspect-fill picture can be larger than its frame; clipping keeps it off the title and the
  // strip.
  imageView_->setClipsToBounds(true);
  infoLabel_ = std::make_shared<ui::Label>();
  infoLabel_->setFont(ui::Font::system(14));
  infoLabel_->setTextColor(ui::Color::fromWhite(0.2));
  bottomView_ = std::make_shared<ui::View>();
  for (const ui::ViewRef& part : {ui::ViewRef(imageView_), ui::ViewRef(infoLabel_), ui::ViewRef(bottomView_)})
    contentView()->addSubview(part);
}

void JingCaiTableViewCell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  auto activity = std::dynamic_pointer_cast<ActivityItemModel>(data);
  // Activities are compared by pointer, so giving the same object again does not reload its cover,
  // even if its fields have changed.
  if (activity && activity != item_) {
    item_ = std::move(activity);
    infoLabel_->setText(item_->title().value_or(""));
    imageView_->setImageWithURL(item_->cover().value_or(""), ui::Image::named(kPlaceholderImage));
  }
  setNeedsLayout();
}

void JingCaiTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect b = contentView()->bounds();
  // A row 200 high gives a picture of 162, the title from 162 to 192 and the strip from 192 to
  // 200. Below 38 the picture's height stays at 0 instead of going negative.
  const double pictureHeight = std::max(0.0, b.height() - kLabelHeight - kBottomHeight);
  imageView_->setFrame({0, 0, b.width(), pictureHeight});
  infoLabel_->setFrame({10, pictureHeight, std::max(0.0, b.width() - 20), kLabelHeight});
  bottomView_->setFrame({0, b.height() - kBottomHeight, b.width(), kBottomHeight});
  bottomView_->setBackgroundColor(ui::Color::rgba(kBottomGrey, kBottomGrey, kBottomGrey, 1));
}
