#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/service/ServiceError.hpp"

// The first password of an account made by one-key registration: the screen asks the service
// for the number bound to the account, shows it, takes a password of 6 to 10 characters (shown
// or hidden at the user's choice) and sets it through the data centre's password reset; once
// the service has taken it the user goes on to log in. The number, the field and the show/hide
// state are this screen's own, so another instance never sets this account's password.
class InitialPasswordViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "InitialPasswordViewController";
  static constexpr const char* kTitle = "设置初始密码";
  static constexpr const char* kBindGroup = "/Internet?ac=login&f=getUserBind&";
  static constexpr const char* kAccountFormat = "帐号 : ";
  static constexpr const char* kPasswordTitle = "密码";
  static constexpr const char* kPlaceholder = "6-10位任意字符";
  static constexpr const char* kHiddenTitle = "密文";
  static constexpr const char* kShownTitle = "明文";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kChineseText = "密码中不能含有中文字符";
  static constexpr const char* kTooLongText = "密码字符数超过最大限制";
  static constexpr const char* kBadNumberText = "请输入正确的手机号!";
  static constexpr const char* kBadLengthText = "密码由6－10位任意字符组成";
  static constexpr const char* kDoneText = "设置初始密码成功!";
  static constexpr std::size_t kMaxLength = 10;

  void setUp() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getBindPhoneNum();
  void changePasswdShow();
  void modifyPasswd();
  void Login();
  // The field's consent to a change, with its HUD when it refuses.
  bool textFieldShouldChangeCharacters(ui::TextRange range, const std::string& replacement);
  bool textFieldShouldReturn();

  const std::optional<std::string>& phoneNum() const { return phoneNum_; }
  bool isCrypto() const { return isCrypto_; }
  const std::shared_ptr<ui::Label>& accountLabel() const { return accountLabel_; }
  const std::shared_ptr<ui::TextField>& passwdContent() const { return passwdContent_; }
  const std::shared_ptr<ui::Button>& channgePasswdShowStatus() const { return channgePasswdShowStatus_; }
  const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

 private:
  void setPhoneNum(std::optional<std::string> number);
  void resetFailed(const std::optional<ServiceError>& error);

  std::optional<std::string> phoneNum_;
  std::shared_ptr<ui::TextField> passwdContent_;
  std::shared_ptr<ui::Button> channgePasswdShowStatus_;
  bool isCrypto_ = true;
  std::shared_ptr<ui::Label> accountLabel_;
  std::shared_ptr<ui::Button> confirmButton_;
  // A reset is out: the button waits for its answer.
  bool resetting_ = false;
  // A reset's answer never came (cut, unreadable): the service may have set that password, and
  // it takes only one first password, so a later refusal need not mean that none is set.
  bool answerLost_ = false;
};
