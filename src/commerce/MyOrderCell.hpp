#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// One package subscription, 80 pt high: the package name on the left; its fee, payment mode
// and end of validity beside their captions.
class MyOrderCell : public TWCell {
 public:
  static constexpr double kHeight = 80;

  using TWCell::TWCell;
  void setUp() override;
  // Fills the row from a MediaInfo.
  void configureCellWithCellDatas(const std::any& data) override;

  // The fee in fen as yuan: "%d元" for whole yuan, else with two decimals ("18.50元").
  static std::string feeText(unsigned long fen);
  // The end of validity: the first ten characters of `pend`, read as seconds since 1970, in
  // UTC ("2015-06-30 16:00:00 +0000"); empty when they are missing or not all digits.
  static std::string endDateText(const std::optional<std::string>& pend);

  const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
  const std::shared_ptr<ui::Label>& feeLabel() const { return fee_; }
  const std::shared_ptr<ui::Label>& payModeLabel() const { return payMode_; }
  const std::shared_ptr<ui::Label>& endDateLabel() const { return endDate_; }

 private:
  std::shared_ptr<ui::Label> name_, fee_, payMode_, endDate_;
};
