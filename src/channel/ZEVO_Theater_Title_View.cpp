/*
 * Builds a section's title bar in two stages. The prepare methods make the label and the button
 * but only store them, while their pictures go into the view at once; configureWithLeftLabel then
 * adds what it is given. A touch on the button runs moreAction, which calls the owner's block.
 */
#include "src/channel/ZEVO_Theater_Title_View.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"

namespace {

// Dividing 1.0 rather than 1 matters: integer division would give 0, which is black.
const ui::Color kGrey = ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0);

void addPicture(ui::View& view, const ui::Rect& frame, const char* name) {
  auto picture = std::make_shared<ui::ImageView>(frame);
  picture->setImage(ui::Image::named(name));
  view.addSubview(picture);
}

}  // namespace

void ZEVO_Theater_Title_View::prepareForLeftLabel(const std::string& text) {
  // The width is read once, so the view needs its frame beforehand: at 320 points the label runs
  // from 8 to 168.
  const double w = bounds().size.width;
  leftLabel_ = ui::make<ui::Label>(ui::Rect{8, 5, w / 2, 26});
  leftLabel_->setBackgroundColor(ui::Color::clear());
  leftLabel_->setText(text);
  leftLabel_->setContentMode(ui::ContentMode::Center);
  leftLabel_->setFont(ui::Font::system(18));
  leftLabel_->setTextColor(kGrey);
  leftLabel_->setTextAlignment(ui::TextAlignment::Left);
  leftLabel_->setNumberOfLines(1);
  addPicture(*this, {0, 6, 3, 22}, kTagPicture);
}

void ZEVO_Theater_Title_View::prepareForRightButton(const std::string& text) {
  const double w = bounds().size.width;
  rightButton_ = ui::make<ui::Button>(ui::Rect{290, 0, w / 2, 26});
  rightButton_->setBackgroundColor(ui::Color::clear());
  rightButton_->setTitle(text + ">>");
  rightButton_->titleLabel()->setContentMode(ui::ContentMode::Center);
  rightButton_->titleLabel()->setFont(ui::Font::system(12));
  rightButton_->setTitleColor(kGrey);
  // The title sits at the button's left: the button reaches beyond a 320-point header.
  rightButton_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  // The view owns the button and the button owns this action, so a strong capture would form a
  // cycle.
  std::weak_ptr<View> weak = weak_from_this();
  rightButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<ZEVO_Theater_Title_View>(weak.lock())) self->moreAction();
  });
  addPicture(*this, {287, 10, 22, 20}, kDotsPicture);
}

void ZEVO_Theater_Title_View::configureWithLeftLabel(const std::shared_ptr<ui::Label>& label,
                                                     const std::shared_ptr<ui::Button>& button) {
  // Either argument may be null, which is how a section without a more link gets no button.
  if (label) addSubview(label);
  if (button) addSubview(button);
  setBackgroundColor(ui::Color::white());
}

void ZEVO_Theater_Title_View::moreAction() {
  // Calling an empty std::function would throw, so a bar without a block ignores the touch.
  if (clickMoreBlock_) clickMoreBlock_();
}
