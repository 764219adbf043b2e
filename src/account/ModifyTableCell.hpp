#pragma once

#include <memory>

#include "platform/ui/TextField.hpp"
#include "src/kit/TWCell.hpp"

// A row holding one text field, for the nickname and password forms.
class ModifyTableCell : public TWCell {
 public:
  using TWCell::TWCell;
  // Adds the field: 20 points in from the cell's left edge, 50 points narrower than the cell,
  // 44 points high, its text centred vertically.
  void setUp() override;

  const std::shared_ptr<ui::TextField>& textField() const { return textField_; }

 private:
  std::shared_ptr<ui::TextField> textField_;
};
