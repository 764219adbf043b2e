/*
 * Stacks a background, a picture and a text line in setUp, from back to front. The background view
 * gets no picture here.
 */
#include "src/shell/NetWaringView.hpp"

#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/Image.hpp"

NetWaringView::NetWaringView(const ui::Rect& frame) : ui::View(frame) {}

void NetWaringView::setUp() {
  setBackgroundColor(ui::Color::clear());
  setUserInteractionEnabled(false);
  background_ = std::make_shared<ui::ImageView>(bounds());
  addSubview(background_);
  picture_ = std::make_shared<ui::ImageView>(ui::Image::named(kImageName));
  picture_->setCenter(center());
  addSubview(picture_);
  // Placed from the picture's frame, so the picture must be centred first; the line sits 10 below
  // it.
  label_ = std::make_shared<ui::Label>(ui::Rect{0, picture_->frame().maxY() + 10, 320, 20});
  label_->setBackgroundColor(ui::Color::clear());
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->setText(fnd::localizedString(kTextKey));
  addSubview(label_);
}
