#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// A row of the address list, drawn as a card: the recipient and phone, the street, the
// delivery note and the default badge. Rows stand apart: the card sits 8 points in from the
// left, 10 down, and is 16 narrower and 8 shorter than the row.
class MyAddreeCell : public TWCell {
 public:
  static constexpr const char* kLayoutName = "MyAddreeCell";
  static constexpr const char* kDeliveryText = "配送方式：快递送货上门";
  static constexpr const char* kBadgeText = "默认";

  using TWCell::TWCell;
  void setUp() override;
  void setFrame(const ui::Rect& frame) override;
  void layoutSubviews() override;

  std::shared_ptr<ui::Label> personName, addressNumber, personAddress, deliveryStyle, changyongAddress;
};
