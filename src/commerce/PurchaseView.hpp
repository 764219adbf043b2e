#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWView.hpp"

// The package panel laid over the player: a white card with the package and its price, the
// package's description and the button "购买", which runs the host's block.
class PurchaseView : public TWView {
 public:
  static constexpr const char* kBuyTitle = "购买";
  static constexpr const char* kDefaultBuyText = "一个月QN702包18元";
  static constexpr const char* kDefaultContentText =
      "订购QN702院线包月，海量独家首播内容，集合国内院线，好莱坞六大电影公司近2000部电影，超大片库会员不限次观看";
  static constexpr const char* kButtonImage = "about_btn";

  using TWView::TWView;
  void setUp() override;

  const std::shared_ptr<ui::Label>& buyLab() const { return buyLab_; }
  const std::shared_ptr<ui::Label>& contentLab() const { return contentLab_; }
  const std::shared_ptr<ui::View>& cardView() const { return cardView_; }
  const std::shared_ptr<ui::Button>& button() const { return button_; }
  void setClickPurchaseView(std::function<void()> block) { clickPurchaseView_ = std::move(block); }

  // The button's action: the block, when there is one.
  void BuyOrLogin();

 private:
  std::shared_ptr<ui::View> cardView_;
  std::shared_ptr<ui::Label> buyLab_;
  std::shared_ptr<ui::Label> contentLab_;
  std::shared_ptr<ui::Button> button_;
  std::function<void()> clickPurchaseView_;
};
