/*
 * Lays out an information row's two labels from the cell's frame: at x 0 and width 320, the left
 * one spans 15 to 95 and the middle one 95 to 255.
 */
#include "src/account/UserInfoTableCell.hpp"

void UserInfoTableCell::setUp() {
  TWCell::setUp();
  const ui::Rect f = frame();
  leftLabel_ = std::make_shared<ui::Label>(ui::Rect{f.x() + 15, f.y(), f.width() * 0.25, f.height()});
  midLabel_ = std::make_shared<ui::Label>(ui::Rect{leftLabel_->frame().width() + 15, f.y(), 160, f.height()});
  for (const auto& label : {leftLabel_, midLabel_}) {
    label->setBackgroundColor(ui::Color::clear());
    addSubview(label);
  }
}
