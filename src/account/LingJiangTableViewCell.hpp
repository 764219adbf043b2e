#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"

// The prize row of the claim screen: the prize's picture and name.
class LingJiangTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "LingJiangTableViewCell";
  static constexpr const char* kTitle = "奖品信息";
  static constexpr const char* kPlaceholderName = "奖品名称";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;

  std::shared_ptr<ui::Label> shooptinName;
};
