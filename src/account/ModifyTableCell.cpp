/*
 * Gives the cell its text field after the base class's set-up; a 320-point cell gets a 270-point
 * field, which stretches with it.
 */
#include "src/account/ModifyTableCell.hpp"

void ModifyTableCell::setUp() {
  TWCell::setUp();
  const ui::Rect f = frame();
  textField_ = std::make_shared<ui::TextField>(ui::Rect{f.origin.x + 20, f.origin.y, f.size.width - 50, 44});
  textField_->setBackgroundColor(ui::Color::clear());
  textField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  textField_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  addSubview(textField_);
}
