#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"

// "晶币充值" for an amount the user types: the field in yuan, the 晶币 it buys updated on every
// edit, the rules and "立即充值", which opens the confirmation of the typed amount. Nothing
// checks the amount; nothing is sent anywhere.
class ZVZdChongzhiViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "晶币充值";
  static constexpr const char* kAmountTitle = "其他数额充值：";
  static constexpr const char* kPlaceholder = "50";
  static constexpr const char* kGetsTitle = "您将获得：";
  static constexpr const char* kFirstCoins = "5000";
  static constexpr const char* kRechargeTitle = "立即充值";
  static constexpr int kRulesTag = 1;
  static constexpr int kRechargeTag = 2;

  void viewDidLoad() override;
  void btnClick(int tag);
  // The field's delegate: every edit is taken, and the label shows what the new text buys.
  bool shouldChangeCharacters(ui::TextRange range, const std::string& replacement);

  const std::shared_ptr<ui::TextField>& tf() const { return tf_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::TextField> tf_;
  std::shared_ptr<ui::Label> label_;
};
