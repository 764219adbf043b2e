/*
 * Makes two labels of the same look for a quality row and leaves their texts to the data source.
 */
#include "src/library/SystemThreeGTableCell.hpp"

namespace {

std::shared_ptr<ui::Label> makeLabel(double x) {
  auto label = std::make_shared<ui::Label>(ui::Rect{x, 8, 200, 28});
  label->setFont(ui::Font::boldSystem(15));
  label->setTextColor(ui::Color::fromWhite(0.667));
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

void SystemThreeGTableCell::setUp() {
  TWCell::setUp();
  // Each label is 200 wide, so the name ends at x = 220, exactly where the quality begins.
  subtitleLabel_ = makeLabel(20);
  clarityLabel_ = makeLabel(220);
  contentView()->addSubview(subtitleLabel_);
  contentView()->addSubview(clarityLabel_);
  setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
}
