#pragma once

#include <array>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/ViewController.hpp"

// "晶币充值": six fixed amounts as tiles, the usage note with the rules, and a button for
// another amount. A tile opens the confirmation of its amount; nothing is sent anywhere.
class AccountRerchergeViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "AccountRerchergeViewController";
  static constexpr const char* kTitle = "晶币充值";
  static constexpr const char* kOtherAmountTitle = "自定义充值金额";
  static constexpr const char* kTileImage = "Zhifu_d_bg";
  static constexpr const char* kOtherAmountImage = "add_bg";
  static constexpr int kRulesTag = 7;
  static constexpr int kOtherAmountTag = 8;

  struct Amount {
    int tag;
    const char* price;  // whole yuan
    const char* text;
  };
  static constexpr std::array<Amount, 6> kAmounts = {{{1, "5", "500晶币"},
                                                      {2, "10", "1000晶币"},
                                                      {3, "50", "5000晶币"},
                                                      {4, "100", "10000晶币"},
                                                      {5, "200", "20000晶币"},
                                                      {6, "500", "50000晶币"}}};

  void viewDidLoad() override;
  void btnClick(int tag);

 private:
  std::shared_ptr<ui::View> tile(const Amount& amount, const ui::Rect& frame);
};
