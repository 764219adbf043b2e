#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

// "预存定金": the confirmation of one recharge, with the currency it buys, the choice between
// two ways of paying and the price. Paying is not offered yet: "立即支付" starts nothing.
class ChongzhiViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "预存定金";
  static constexpr const char* kMethodHeading = "支付方式";
  static constexpr const char* kWechatTitle = "微信支付";
  static constexpr const char* kAlipayTitle = "支付宝支付";
  static constexpr const char* kPayTitle = "立即支付";
  static constexpr int kWechatTag = 10;
  static constexpr int kAlipayTag = 11;
  static constexpr int kPayTag = 20;

  // The message for an amount in whole yuan: the 晶币 it buys and the amount as given.
  static std::string message(const std::string& numStr);
  // The bottom bar's price: the amount as given, then ".00".
  static std::string priceText(const std::string& numStr);

  // The amount in whole yuan, set by the opener before the screen loads.
  const std::string& numStr() const { return numStr_; }
  void setNumStr(const std::string& amount) { numStr_ = amount; }

  void viewDidLoad() override;
  void btnClick(int tag);

  const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  // The choice buttons, WeChat first.
  const std::vector<std::shared_ptr<ui::Button>>& choices() const { return choices_; }

 private:
  std::shared_ptr<ui::View> methodPanel(double y, double width);

  std::string numStr_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::View> panel_;
  std::vector<std::shared_ptr<ui::Button>> choices_;
};
