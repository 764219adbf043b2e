#pragma once

#include <memory>

#include "platform/ui/TextField.hpp"
#include "src/kit/TWCell.hpp"

// A text-field row of the address forms. The row's frame moves 10 points right and 10 down and
// is 20 points narrower than the table gives it.
class AddPersonAddressCell : public TWCell {
 public:
  static constexpr const char* kLayoutName = "AddPersonAddressCell";

  using TWCell::TWCell;
  void setUp() override;
  void setFrame(const ui::Rect& frame) override;

  std::shared_ptr<ui::TextField> AddtextFiled;
};
