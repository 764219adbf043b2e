#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/account/RecordCountDownLabel.hpp"

class HuDongModel;

// A record's row by its payment state: the icon, the result, the bid, the time, and a button
// that says whether the order is payable, over, paid, or to be bought in the shop.
class HuDongTableViewCell2 : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "HuDongTableViewCell2";
  static constexpr const char* kPayNote = "30分钟内订单未支付将被取消哦！";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  void fillContent(const std::shared_ptr<HuDongModel>& model);

  const std::shared_ptr<HuDongModel>& myModel() const { return myModel_; }
  std::shared_ptr<ui::ImageView> stateImageView;
  std::shared_ptr<ui::Label> firstLabel;
  std::shared_ptr<ui::Label> secondLabel;
  std::shared_ptr<ui::Label> thridLabel;
  std::shared_ptr<ui::Label> fourLabel;
  std::shared_ptr<ui::Button> stateButton;
  std::shared_ptr<RecordCountDownLabel> lastLabel;
  // The width of the button, in points.
  double buttonWidth = 75;

 private:
  std::shared_ptr<HuDongModel> myModel_;
};
