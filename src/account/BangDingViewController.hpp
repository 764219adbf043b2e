#pragma once

#include "platform/ui/Button.hpp"
#include "platform/ui/ViewController.hpp"

// "手机号绑定": the number the account is bound to, with a button to change it.
class BangDingViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "BangDingViewController";
  static constexpr const char* kTitle = "手机号绑定";
  static constexpr const char* kChangeTitle = "更换手机号";

  void viewDidLoad() override;
  void createUI();
  // Pushes the change-bound-phone screen.
  void btnClick(ui::Button& button);
};
