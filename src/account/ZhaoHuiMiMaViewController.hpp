#pragma once

#include "platform/ui/Button.hpp"
#include "platform/ui/ViewController.hpp"

// "找回支付密码": the phone number and its SMS code. Recovery cannot be sent yet, so "确定"
// says so.
class ZhaoHuiMiMaViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "ZhaoHuiMiMaViewController";
  static constexpr const char* kTitle = "找回支付密码";
  static constexpr const char* kConfirmTitle = "确定";

  void viewDidLoad() override;
  void createUI();
  // Tag 1 does nothing visible; any other tag says that recovery is not open yet.
  void btnClick(ui::Button& button);
};
