/*
 * Lays out a row with a placeholder picture and two empty labels at fixed places, for other code
 * to fill through the accessors.
 */
#include "src/library/AppRecommendTableCell.hpp"

#include "platform/ui/Image.hpp"

void AppRecommendTableCell::setUp() {
  TWCell::setUp();
  coverImage_ = std::make_shared<TWImageView>(ui::Rect{10, 10, 80, 60});
  coverImage_->setImage(ui::Image::named(kInitialPicture));
  contentView()->addSubview(coverImage_);
  // Adds the label to the content view and also returns it, so the members refer to the labels on
  // show.
  auto label = [this](const ui::Rect& frame, double size) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(ui::Font::boldSystem(size));
    l->setTextColor(ui::Color::black());
    l->setBackgroundColor(ui::Color::clear());
    contentView()->addSubview(l);
    return l;
  };
  title_ = label({110, 10, 150, 30}, 14);
  description_ = label({110, 35, 150, 30}, 12);
}
