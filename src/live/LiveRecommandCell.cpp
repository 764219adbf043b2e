/*
 * Fills a reusable collection cell from a media item in three stages. setUp makes the subviews
 * once without frames, configuring stores the item and index and asks for layout, and
 * layoutSubviews computes the frames and reads the stored index to place the separator.
 */
#include "src/live/LiveRecommandCell.hpp"

#include "platform/ui/Image.hpp"

void LiveRecommandCell::setUp() {
  BPBaseCollectionViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  imageView_ = std::make_shared<ui::ImageView>();
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  textLabel_ = std::make_shared<ui::Label>();
  textLabel_->setFont(ui::Font::system(12));
  textLabel_->setTextAlignment(ui::TextAlignment::Center);
  textLabel_->setTextColor(ui::Color::fromWhite(0.2));
  sepLine_ = ui::make<BPLine>();
  sepLine_->layer().zPosition = 100;
  for (const ui::ViewRef& v : {ui::ViewRef(imageView_), ui::ViewRef(textLabel_), ui::ViewRef(sepLine_)})
    contentView()->addSubview(v);
}

void LiveRecommandCell::configureCellWithData(const std::shared_ptr<MediaItem>& data, int index) {
  // Items are compared by pointer, so handing over the same object again does not restart its
  // image request, and changes made inside that object are not redrawn.
  if (data != item_) {
    item_ = data;
    imageView_->setImageWithURL(data ? data->imageURL().value_or("") : "", ui::Image::named(kPlaceholder));
    textLabel_->setText(data ? data->title().value_or("") : "");
  }
  index_ = index;
  setNeedsLayout();
}

void LiveRecommandCell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  configureCellWithData(std::dynamic_pointer_cast<MediaItem>(data), index_);
}

void LiveRecommandCell::layoutSubviews() {
  BPBaseCollectionViewCell::layoutSubviews();
  const ui::Size size = contentView()->bounds().size;
  imageView_->setFrame({4, 4, size.width - 8, size.height - 8 - kTitleHeight});
  textLabel_->setFrame({4, size.height - kTitleHeight - 2, size.width - 8, kTitleHeight});
  sepLine_->setFrame({size.width - 1, 6, 1, size.height - 12});
  // Indexes 0 and 1 keep the line; index 2 gives 3 % 3 == 0 and hides it.
  sepLine_->setHidden((index_ + 1) % 3 == 0);
}
