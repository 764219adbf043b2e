/*
 * Builds one text field per row, inset 12 points on each side.
 */
#include "src/commerce/AddPersonAddressCell.hpp"

void AddPersonAddressCell::setUp() {
  TWCell::setUp();
  const ui::Rect content = contentView()->bounds();
  AddtextFiled = std::make_shared<ui::TextField>(ui::Rect{12, 0, content.size.width - 24, content.size.height});
  AddtextFiled->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  AddtextFiled->setFont(ui::Font::system(15));
  contentView()->addSubview(AddtextFiled);
}

// A frame of (0, 0, 320, 54) becomes (10, 10, 300, 54): the height stays.
void AddPersonAddressCell::setFrame(const ui::Rect& frame) {
  TWCell::setFrame({frame.origin.x + 10, frame.origin.y + 10, frame.size.width - 20, frame.size.height});
}
