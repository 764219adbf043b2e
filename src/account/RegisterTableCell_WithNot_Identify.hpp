#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "src/kit/TWCell.hpp"

// A row of the account forms: a label and a text field beside it. The form's source sets the
// label's text, the placeholder and the field's keyboard.
class RegisterTableCell_WithNot_Identify : public TWCell {
 public:
  using TWCell::TWCell;
  void setUp() override;

  const std::shared_ptr<ui::Label>& label() const { return label_; }
  const std::shared_ptr<ui::TextField>& field() const { return field_; }

  // The label and the field as both kinds of row place them in a row of `frame`; the field
  // is `fieldWidth` wide.
  static std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame);
  static std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, double fieldWidth);
  // The frame a row is built in: its own, or a 320 by 44 row while it has none.
  static ui::Rect buildingFrame(const ui::Rect& frame);

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::TextField> field_;
};
