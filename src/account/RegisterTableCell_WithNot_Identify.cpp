/*
 * Builds a form row with a label on the left and a text field beside it. The frame helpers work
 * out both positions from the row's size, and setUp adds the results to the content view.
 */
#include "src/account/RegisterTableCell_WithNot_Identify.hpp"

namespace {

const ui::Color kText = ui::Color::rgba(0.2, 0.2, 0.2, 1);

}  // namespace

ui::Rect RegisterTableCell_WithNot_Identify::buildingFrame(const ui::Rect& frame) {
  // A cell without a usable size yet is laid out as 320 by 44, which keeps the widths derived from
  // it positive.
  return frame.size.width > 0 && frame.size.height > 0 ? frame : ui::Rect{0, 0, 320, 44};
}

std::shared_ptr<ui::Label> RegisterTableCell_WithNot_Identify::makeLabel(const ui::Rect& frame) {
  auto label = std::make_shared<ui::Label>(
      ui::Rect{frame.origin.x + 20, frame.origin.y, frame.size.width / 4, frame.size.height});
  label->setBackgroundColor(ui::Color::clear());
  label->setFont(ui::Font::system(16));
  label->setTextColor(kText);
  return label;
}

std::shared_ptr<ui::TextField> RegisterTableCell_WithNot_Identify::makeField(const ui::Rect& frame,
                                                                             double fieldWidth) {
  auto field = std::make_shared<ui::TextField>(
      ui::Rect{frame.size.width / 4 + 15, frame.origin.y + 8, fieldWidth, frame.size.height - 15});
  field->textAlignment = ui::TextAlignment::Left;
  field->setFont(ui::Font::system(16));
  field->textColor = kText;
  return field;
}

void RegisterTableCell_WithNot_Identify::setUp() {
  TWCell::setUp();
  const ui::Rect row = buildingFrame(frame());
  label_ = makeLabel(row);
  // For a row 320 wide the field starts at 320 / 4 + 15 = 95 and is 240 - 45 = 195 wide, so it
  // ends at 290, 30 short of the edge.
  field_ = makeField(row, row.size.width * 3 / 4 - 45);
  contentView()->addSubview(label_);
  contentView()->addSubview(field_);
}
