#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/TextField.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/account/WalletTouchView.hpp"

// The wallet of an account that is not opened yet: it offers to open it by binding a phone
// number with an SMS code. Binding cannot be sent yet, so "火速绑定" says so.
class AccountLandViewController : public PersonCenterBaseViewController {
 public:
  static constexpr const char* kClassName = "AccountLandViewController";
  static constexpr const char* kNotice = "抱歉，您的账号还未开通账户功能，只需绑定手机号就可以立即开通咯！";
  static constexpr const char* kBindTitle = "火速绑定";
  static constexpr int kContainerTag = 150;

  void viewDidLoad() override;
  // Every appearance lays a new form over the earlier ones.
  void viewWillAppear(bool animated) override;

  // Tag 1 moves the focus from the phone field to the code field; any other tag says that
  // binding is not open yet.
  void btnClick(ui::Button& button);
  void createUI();
  // Puts the keyboard away and the form back in place.
  void touchesEnded();

  const std::shared_ptr<WalletTouchView>& formView() const { return view_; }
  const std::shared_ptr<ui::TextField>& tf1() const { return tf1_; }
  const std::shared_ptr<ui::TextField>& tf2() const { return tf2_; }

 private:
  std::shared_ptr<WalletTouchView> view_;
  std::shared_ptr<ui::TextField> tf1_;
  std::shared_ptr<ui::TextField> tf2_;
};
