#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/account/AccountFormDelegates.hpp"
#include "src/account/AccountPagesViewController.hpp"
#include "src/account/EmailPasswordTableDataSource.hpp"
#include "src/account/FindPasswordTableDataSource.hpp"
#include "src/account/LogInModel.hpp"
#include "src/service/ServiceError.hpp"

namespace ui {
class NavigationController;
}  // namespace ui

// Password recovery on two pages: by mobile number, where a check code sets a new password
// and the account is then logged in, and by e-mail address, where the service mails a reset
// link. Once shown, it takes a registration screen directly below it out of the stack, so
// that going back skips registration.
class FindPasswordViewController : public AccountPagesViewController {
 public:
  static constexpr const char* kClassName = "FindPasswordViewController";
  static constexpr const char* kNavTitle = "找回密码";
  static constexpr const char* kTitle = "忘记密码";
  static constexpr const char* kPhoneTab = "手机用户";
  static constexpr const char* kEmailTab = "邮箱用户";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kBadLengthText = "密码由6－10位任意字符组成";
  static constexpr const char* kNoCodeText = "请输入验证码";
  static constexpr const char* kMismatchText = "密码以及重复密码请保持一致！";
  static constexpr const char* kBadEmailText = "请输入一个有效的邮箱地址";
  static constexpr const char* kResetText = "修改密码成功!";
  static constexpr const char* kMailSentText = "重置密码链接已发送至您的邮箱请查收";
  static const ui::Color kEmailGround;

  // The first check the phone form fails, or null: account, password length, code, repeat.
  static const char* checkPhoneForm(const std::string& account, const std::string& password,
                                    const std::string& code, const std::string& repeat);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void initTableView();
  void initSlideTitleBar();
  void initScrollView();
  void createAllPagesForScrollView();
  void findPassword();
  void emailPassword();

  const std::shared_ptr<FindPasswordTableDataSource>& tableDataSource() const { return tableDataSource_; }
  const std::shared_ptr<EmailPasswordTableDataSource>& emailTableDataSource() const {
    return emailTableDataSource_;
  }
  // The "确定" buttons of the two pages.
  const std::shared_ptr<ui::Button>& phoneConfirmButton() const { return phoneConfirm_; }
  const std::shared_ptr<ui::Button>& emailConfirmButton() const { return emailConfirm_; }

 private:
  std::shared_ptr<ui::View> confirmFooter(double inset, double widthLess, std::shared_ptr<ui::Button>& button,
                                          void (FindPasswordViewController::*action)());
  void wasReset(const std::string& account, const std::string& password);
  void loggedIn();
  void loginFailed(const std::optional<ServiceError>& error);

  std::shared_ptr<FindPasswordTableDelegate> tableDelegate_;
  std::shared_ptr<FindPasswordTableDataSource> tableDataSource_;
  std::shared_ptr<EmailPasswordTableDelegate> emailTableDelegate_;
  std::shared_ptr<EmailPasswordTableDataSource> emailTableDataSource_;
  std::shared_ptr<ui::Button> phoneConfirm_, emailConfirm_;
  // A reset, its log-in or a mail request is out: the button waits for its answer.
  bool busy_ = false;
  // The automatic log-in after a reset is out.
  bool loggingIn_ = false;
  // The stack the reset was asked from: a log-in that answers after the user went back still
  // closes the flow that holds it.
  std::weak_ptr<ui::NavigationController> flow_;
};
