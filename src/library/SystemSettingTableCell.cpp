/*
 * Creates the label and the switch once in setUp and places them again on each layout pass, from
 * the content view's current width.
 */
#include "src/library/SystemSettingTableCell.hpp"

void SystemSettingTableCell::setUp() {
  TWCell::setUp();
  leftLabel_ = std::make_shared<ui::Label>();
  leftLabel_->setFont(ui::Font::system(16));
  leftLabel_->setTextColor(ui::Color::fromWhite(0.333));
  leftLabel_->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(leftLabel_);
  rightSwitch_ = std::make_shared<ui::Switch>();
  contentView()->addSubview(rightSwitch_);
}

void SystemSettingTableCell::layoutSubviews() {
  TWCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  leftLabel_->setFrame({10, 0, bounds.width() - kSwitchRoom, bounds.height()});
  // The switch keeps its own size and only its position is set: in a content view 320 wide it
  // starts at x = 235.
  const ui::Size size = rightSwitch_->frame().size;
  rightSwitch_->setFrame({bounds.width() - kSwitchRoom, 8, size.width, size.height});
}
