/*
 * Builds one address card from five labels. setUp makes them once and gives the delivery line and
 * the badge their fixed texts; layoutSubviews places them from the content width.
 * MyAddressViewController fills in name, phone and street and sets the badge's alpha, which starts
 * at 0.
 */
#include "src/commerce/MyAddreeCell.hpp"

namespace {

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

void MyAddreeCell::setUp() {
  TWCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::white());
  layer().cornerRadius = 6;
  setClipsToBounds(true);
  personName = makeLabel(ui::Font::boldSystem(16), ui::Color::fromWhite(0.15));
  addressNumber = makeLabel(ui::Font::system(15), ui::Color::fromWhite(0.15));
  personAddress = makeLabel(ui::Font::system(14), ui::Color::fromWhite(0.4));
  deliveryStyle = makeLabel(ui::Font::system(12), ui::Color::fromWhite(0.55));
  deliveryStyle->setText(kDeliveryText);
  changyongAddress = makeLabel(ui::Font::system(12), ui::Color::white());
  changyongAddress->setText(kBadgeText);
  changyongAddress->setTextAlignment(ui::TextAlignment::Center);
  changyongAddress->setBackgroundColor(ui::Color::rgba(0.89, 0.19, 0.24));
  changyongAddress->layer().cornerRadius = 3;
  changyongAddress->setClipsToBounds(true);
  changyongAddress->setAlpha(0);
  for (const auto& label : {personName, addressNumber, personAddress, deliveryStyle, changyongAddress})
    contentView()->addSubview(label);
}

// The inset is applied on every call, so the argument must be the row's own frame. A row {0, 99,
// 375, 99} gives a card {8, 109, 359, 91} ending at 200; the next card starts at 208, which leaves
// a gap of 8.
void MyAddreeCell::setFrame(const ui::Rect& frame) {
  TWCell::setFrame({frame.origin.x + 8, frame.origin.y + 10, frame.size.width - 16, frame.size.height - 8});
}

void MyAddreeCell::layoutSubviews() {
  TWCell::layoutSubviews();
  const double w = contentView()->bounds().size.width;
  // With w = 359 the name ends and the phone begins at 161.55, and the phone ends at 345, level
  // with the badge below.
  personName->setFrame({14, 10, w * 0.45 - 14, 24});
  addressNumber->setFrame({w * 0.45, 10, w * 0.55 - 14, 24});
  addressNumber->setTextAlignment(ui::TextAlignment::Right);
  personAddress->setFrame({14, 36, w - 28, 20});
  deliveryStyle->setFrame({14, 60, w - 80, 18});
  changyongAddress->setFrame({w - 54, 59, 40, 20});
}
