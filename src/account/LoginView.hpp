#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "src/kit/HyperlinksButton.hpp"
#include "src/kit/TWView.hpp"

// The log-in form, the layout "ZVLoginView": the account and password fields in their frames,
// the log-in and register buttons, the forgotten-password link, and the remember-password box
// and the WeChat button, both hidden in this layout. It checks what was typed and hands the
// credentials ("usernameNew", "userPassword") on through its blocks.
class LoginView : public TWView {
 public:
  static constexpr const char* kLayoutName = "ZVLoginView";
  static constexpr const char* kBadAccountText = "请输入正确的手机号码或者邮箱";
  static constexpr const char* kBadPasswordText = "请输入6-10位的密码";
  static constexpr const char* kAccountPlaceholder = "手机号/邮箱";
  static constexpr const char* kPasswordPlaceholder = "密码";
  static constexpr const char* kLoginTitle = "登录";
  static constexpr const char* kRegisterTitle = "注册";
  static constexpr const char* kForgotTitle = "忘记密码?";
  static constexpr const char* kRememberText = "记住密码";
  static constexpr int kAccountFieldTag = 100;
  static constexpr int kPasswordFieldTag = 200;
  // The white band behind the two fields.
  static constexpr double kBandTop = 124;
  static constexpr double kBandBottom = 212;

  using CredentialsBlock = std::function<void(const fnd::Json& credentials)>;

  // Builds the form's views, as the layout file would.
  void setUp() override;
  // Styles the form and reads the remember flag and the remembered password.
  void initLoginView();

  // The log-in button: the credentials go to loginBlock when they pass verifyTextFiled.
  void login();
  // The register button: the credentials as typed go to registerBlock.
  void registerToServer();
  void forget() {
    if (forgotBlock) forgotBlock();
  }
  void forgetbuttonPressed() {}
  // Turns remembering the password on or off, and keeps or forgets the typed password.
  void remeber();
  // The account (eleven digits or an e-mail address), then the password (6 to 10 characters);
  // the first failure shows its message.
  bool verifyTextFiled();
  // A stored user record (std::shared_ptr<UserInfo>) fills both fields; anything else
  // changes nothing.
  void setData(const std::any& data) override;
  // The Return key of either field.
  bool textFieldShouldReturn(ui::TextField& field);
  void HideKeyBord() { endEditing(true); }

  // The credentials as the two fields hold them.
  fnd::Json credentials() const;

  bool isChecked = false;
  std::function<void(bool)> remeberBlock;
  std::function<void()> forgotBlock;
  CredentialsBlock loginBlock;
  CredentialsBlock registerBlock;
  CredentialsBlock weChatLoginBlock;
  std::function<void()> pwdFieldBlock;

  const std::shared_ptr<ui::Button>& weiXinBtn() const { return weiXinBtn_; }
  const std::shared_ptr<ui::Button>& bt_rem() const { return bt_rem_; }
  const std::shared_ptr<ui::Label>& remLabel() const { return remLabel_; }
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
  const std::shared_ptr<ui::Label>& passLabel() const { return passLabel_; }
  const std::shared_ptr<ui::TextField>& tf_num() const { return tf_num_; }
  const std::shared_ptr<ui::TextField>& tf_pas() const { return tf_pas_; }
  const std::shared_ptr<ui::Button>& bt_register() const { return bt_register_; }
  const std::shared_ptr<ui::Button>& bt_login() const { return bt_login_; }
  const std::shared_ptr<HyperlinksButton>& bt_forgot() const { return bt_forgot_; }

 private:
  static void showCheckMessage(const char* text);
  void setRememberImage();

  std::shared_ptr<ui::View> band_;
  std::shared_ptr<ui::Button> weiXinBtn_;
  std::shared_ptr<ui::Button> bt_rem_;
  std::shared_ptr<ui::Label> remLabel_;
  std::shared_ptr<ui::Label> numLabel_, passLabel_;
  std::shared_ptr<ui::TextField> tf_num_, tf_pas_;
  std::shared_ptr<ui::Button> bt_register_, bt_login_;
  std::shared_ptr<HyperlinksButton> bt_forgot_;
};
