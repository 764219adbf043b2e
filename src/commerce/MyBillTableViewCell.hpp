#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"

// One bill row as its layout file lays it out: the bill's title and amount on the first line,
// the time with its heading and the way it was paid on the second, the serial number with its
// heading on the third. Made by the name of its layout file.
class MyBillTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kLayoutName = "MyBillTableViewCell";
  // The layout file's own texts.
  static constexpr const char* kLayoutTitle = "晶币充值";
  static constexpr const char* kLayoutMoney = "0 晶币";
  static constexpr const char* kLayoutTimeTitle = "时间：";
  static constexpr const char* kLayoutTime = "2026-12-18 10:30";
  static constexpr const char* kLayoutPayment = "微信支付";
  static constexpr const char* kLayoutNumberTitle = "流水号：";
  static constexpr const char* kLayoutNumber = "ZV202612181030001";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  // Every label back to the layout file's text.
  void restoreLayoutTexts();

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<ui::Label>& titleTimeLabel() const { return titleTimeLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& zFLabel() const { return zFLabel_; }
  const std::shared_ptr<ui::Label>& numTitleLabel() const { return numTitleLabel_; }
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> moneyLabel_;
  std::shared_ptr<ui::Label> titleTimeLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> zFLabel_;
  std::shared_ptr<ui::Label> numTitleLabel_;
  std::shared_ptr<ui::Label> numLabel_;
};
