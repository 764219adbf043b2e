#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/account/AccountFormDelegates.hpp"
#include "src/account/AccountPagesViewController.hpp"
#include "src/account/EmailRegisterTableDateSource.hpp"
#include "src/account/PhoneRegisterTableDataSource.hpp"
#include "src/account/WebView.hpp"
#include "src/service/ServiceError.hpp"

// Registration, by mobile number with an SMS check code or by e-mail address, on two pages
// side by side. The form is checked in a fixed order; the data centre registers the account
// and logs it in, and the screen then returns to the root of its stack. An account that
// exists already is offered password recovery.
class UserRegisterViewController : public AccountPagesViewController {
 public:
  static constexpr const char* kClassName = "UserRegisterViewController";
  static constexpr const char* kTitle = "注册";
  static constexpr const char* kPhoneTab = "手机号注册";
  static constexpr const char* kEmailTab = "电子邮箱注册";
  static constexpr const char* kAgreementText = "您是否已阅读并同意用户协议？";
  static constexpr const char* kAgreementAlertTitle = "提示";
  static constexpr const char* kBadNumberText = "请输入有效的手机号码";
  static constexpr const char* kBadEmailText = "请输入一个有效的邮箱地址";
  static constexpr const char* kBadLengthText = "密码由6－10位任意字符组成";
  static constexpr const char* kMismatchText = "两次密码输入不一致";
  static constexpr const char* kNoCodeText = "请填写正确的验证码";
  static constexpr const char* kRegisteredText = "注册成功";
  static constexpr const char* kAccountExistsText = "该用户已经存在，是否需要取回密码";
  static constexpr long long kAccountExistsCode = 820;
  static constexpr int kAccountExistsTag = 99;

  // The first check a form fails, or null when it passes (the agreement box aside). The phone
  // form checks number, password length, repeat and code; the e-mail form has no code.
  static const char* checkPhoneForm(const std::string& number, const std::string& password,
                                    const std::string& repeat, const std::string& code);
  static const char* checkEmailForm(const std::string& email, const std::string& password,
                                    const std::string& repeat);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void initTableView();
  void initSlideTitleBar();
  void initScrollView();
  void createAllPagesForScrollView();
  // The confirm button (and Go in the repeat field) of each page.
  void registerByPhone();
  void registerByEmail();
  // The answer to the account-exists alert.
  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex);

  const std::shared_ptr<WebView>& webviews() const { return webviews_; }
  const std::shared_ptr<PhoneRegisterTableDataSource>& phoneTableDataSource() const {
    return phoneTableDataSource_;
  }
  const std::shared_ptr<EmailRegisterTableDateSource>& emailTableDataSource() const {
    return emailTableDataSource_;
  }

 private:
  std::shared_ptr<RegisterFooterView> makeFooter(bool phonePage);
  void showAgreement(bool phonePage);
  void closeAgreement();
  void registerWith(const std::string& account, const std::string& password, const std::string& code);
  void registered();
  void registerFailed(const std::optional<ServiceError>& error);

  std::shared_ptr<WebView> webviews_;
  std::shared_ptr<PhoneRegisterTableDelegate> phoneTableDelegate_;
  std::shared_ptr<PhoneRegisterTableDataSource> phoneTableDataSource_;
  std::shared_ptr<EmailRegisterTableDelegate> emailTableDelegate_;
  std::shared_ptr<EmailRegisterTableDateSource> emailTableDataSource_;
  // A registration is out: another waits for its answer.
  bool registering_ = false;
};
