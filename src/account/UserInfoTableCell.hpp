#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// A row of the personal information list: the row's name on the left, its value beside it.
class UserInfoTableCell : public TWCell {
 public:
  using TWCell::TWCell;
  void setUp() override;

  const std::shared_ptr<ui::Label>& leftLabel() const { return leftLabel_; }
  const std::shared_ptr<ui::Label>& midLabel() const { return midLabel_; }

 private:
  std::shared_ptr<ui::Label> leftLabel_;
  std::shared_ptr<ui::Label> midLabel_;
};
