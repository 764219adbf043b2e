#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/account/HuDongDelegate.hpp"
#include "src/account/HuDongLabel.hpp"

class HuDongModel;

// One interaction record: the result icon and sentence, the bid sentence, what was won and
// when the bid was made; a won record also shows a button under a separator line.
class HuDongTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "HuDongTableViewCell";
  static constexpr const char* kPlacedText = "亲，出价成功";
  static constexpr const char* kWonText = "亲，抢拍成功！";
  static constexpr const char* kLostText = "亲，很遗憾竞拍失败，请再接再厉";
  static constexpr const char* kSuccessIcon = "bq_icon01";
  static constexpr const char* kFailureIcon = "bq_icon02";
  static constexpr const char* kOrderTitle = "查看订单";
  static constexpr const char* kPrizeTitle = "领取奖品";
  static ui::Color backgroundColour() { return ui::Color::rgba(224 / 255.0, 223 / 255.0, 234 / 255.0); }
  static ui::Color highlightColour() { return ui::Color::rgba(245 / 255.0, 159 / 255.0, 41 / 255.0); }

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  // Keeps the record and shows it by its status; a status other than 1, 2 or 3 changes only
  // the bid sentence, the goods sentence and the time.
  void fillModel(const std::shared_ptr<HuDongModel>& model);
  // "成功竞拍 <goods>" for a success, "未成功竞拍" otherwise (a quiz: "完成了所有题目，获得
  // <prize>" or "未完成所有题目"); empty for a record of another type.
  ui::AttributedString shoppingNameText() const;
  // The text with the font and the colour on the range of characters.
  static ui::AttributedString strRange(std::size_t start, std::size_t length, const ui::Font& font,
                                       const ui::Color& color, const std::string& text);
  // Tells the delegate which record's button was pressed.
  void buttonClick();

  std::weak_ptr<HuDongDelegate> delegate;
  // What the button does for a record that is not a quiz; its owner sets it for every row.
  std::function<void(ui::Button&)> orderAction;

  const std::shared_ptr<HuDongModel>& myModel() const { return myModel_; }
  std::shared_ptr<ui::ImageView> signImageView;
  std::shared_ptr<ui::Label> alertLabel;
  std::shared_ptr<ui::View> lineImageView;
  std::shared_ptr<HuDongLabel> leibieLabel;
  std::shared_ptr<ui::Label> shoppingName;
  std::shared_ptr<ui::Label> timeLabe;
  std::shared_ptr<ui::Button> hideView;

 private:
  std::shared_ptr<ui::View> card_;
  std::shared_ptr<HuDongModel> myModel_;
};
