#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/commerce/DHItemModel.hpp"

// One coupon of the wallet on its ticket picture: the amount, the name, where it may be used
// and when. A usable coupon is drawn red, any other grey. The texts are set in the layout pass.
class DHTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "DHTableViewCell";
  static constexpr const char* kUsableImage = "dhq_red_bg";
  static constexpr const char* kUnusableImage = "dhq_gary_bg";
  static constexpr const char* kNoLimit = "无限制";
  static constexpr const char* kLiveShop = "直播商城";

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  // Keeps the record when it differs from the one shown, and asks for a new layout.
  void configureCellWithData(const std::shared_ptr<DHItemModel>& item);
  const std::shared_ptr<DHItemModel>& item() const { return item_; }

  // "￥20" for whole yuan, "￥19.99" for an amount with fen (fee in fen).
  static std::string amountText(const std::string& fee);
  static std::string scopeText(const std::string& scope);
  // "使用时间: start~end" in days when both dates read; one date alone gives its bound; none
  // gives "无限制".
  static std::string validityText(const std::string& start, const std::string& end);

  std::shared_ptr<ui::Label> numLabel, numeLabel, titleLabel, titmetitleLabel;
  std::shared_ptr<ui::ImageView> backImageView;

 private:
  std::shared_ptr<DHItemModel> item_;
};
