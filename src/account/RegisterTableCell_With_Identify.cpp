/*
 * Builds the check-code row, taking its label, field and starting frame from
 * RegisterTableCell_WithNot_Identify so that both kinds of row line up. A tap on the button goes
 * through getIdentifyCode to the block the row's user has set.
 */
#include "src/account/RegisterTableCell_With_Identify.hpp"

#include "platform/ui/Screen.hpp"
#include "src/account/ProfileForm.hpp"
#include "src/account/RegisterTableCell_WithNot_Identify.hpp"

void RegisterTableCell_With_Identify::setUp() {
  TWCell::setUp();
  const ui::Rect row = RegisterTableCell_WithNot_Identify::buildingFrame(frame());
  label_ = RegisterTableCell_WithNot_Identify::makeLabel(row);
  label_->setText(kLabelText);
  field_ = RegisterTableCell_WithNot_Identify::makeField(row, row.size.width / 4);
  field_->setPlaceholder(kPlaceholder);

  // The button is placed from the screen's width, not the row's: on a screen 320 wide it spans x
  // 210 to 295.
  button_ = std::make_shared<ui::Button>(
      ui::Rect{ui::Screen::bounds().size.width - 110, row.origin.y + 10, 85, 26});
  button_->setBackgroundColor(ui::Color::clear());
  button_->setBackgroundImage(ProfileForm::buttonImage("blue_btn@2x.png"));
  button_->setTitle(kButtonTitle);
  button_->setTitleColor(ui::Color::white());
  button_->titleLabel()->setFont(ui::Font::boldSystem(14));
  // The cell owns the button and the button keeps this handler, so a strong pointer here would
  // keep the cell alive for good.
  std::weak_ptr<ui::View> weak = weak_from_this();
  button_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<RegisterTableCell_With_Identify>(weak.lock()))
      self->getIdentifyCode();
  });
  contentView()->addSubview(label_);
  contentView()->addSubview(field_);
  contentView()->addSubview(button_);
}

void RegisterTableCell_With_Identify::getIdentifyCode() {
  if (getIdentifyCodeBlock) getIdentifyCodeBlock();
}
