#pragma once

#include "platform/ui/TableViewCell.hpp"

// The delivery row of the claim screen: who receives the prize, the telephone and the address.
class PeiSongTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "PeiSongTableViewCell";
  static constexpr const char* kTitle = "配送信息";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
};
