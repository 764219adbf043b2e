#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/kit/BPAlertManager.hpp"
#include "src/kit/BPSecureAlertView.hpp"

// "支付密码管理": the wallet's rows (recharge, bills, payment-password recovery, phone binding)
// under a dialog that asks for a six-character payment password twice. Nothing is sent: the
// service has no request for it, so a confirmed password only closes the dialog.
class AccountMyAccountViewController : public PersonCenterBaseViewController, public BPSecureAlertViewDelegate {
 public:
  static constexpr const char* kClassName = "AccountMyAccountViewController";
  static constexpr const char* kTitle = "支付密码管理";
  static constexpr const char* kSetTitle = "请设置支付密码";
  static constexpr const char* kAgainTitle = "请再次输入密码";
  static constexpr const char* kNote = "*支付超过5000晶币时，需输入支付密码";
  static constexpr double kRowHeight = 50;

  void viewDidLoad() override;

  // Tag 1 recharge, 2 bills, 3 payment-password recovery, any other the phone binding.
  void btnClick(ui::Button& button);
  void makeAlert();
  void createNavigationBar();

  bool respondsToDidEnterCode() const override { return true; }
  void secureAlertView(BPSecureAlertView& view, const std::string& code) override;
  bool respondsToDidClickClose() const override { return true; }
  void secureAlertViewDidClickClose(BPSecureAlertView& view) override;

  int flag() const { return flag_; }
  const std::shared_ptr<BPAlertManager>& alertManager() const { return alertManager_; }
  const std::shared_ptr<ui::View>& backView() const { return backView_; }
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
  const std::shared_ptr<BPSecureAlertView>& dialog() const { return dialog_; }

 private:
  void closeDialog();

  std::shared_ptr<BPAlertManager> alertManager_;
  std::shared_ptr<BPSecureAlertView> dialog_;
  std::shared_ptr<ui::View> backView_;
  std::shared_ptr<ui::Label> numLabel_;
  // The first entry, held only while the dialog asks for the second.
  std::string chosen_;
  int flag_ = 0;
};
