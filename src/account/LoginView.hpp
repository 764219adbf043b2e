#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Http.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "src/kit/HyperlinksButton.hpp"
#include "src/kit/TWView.hpp"

// The log-in form, the layout "ZVLoginView": the account and password fields in their frames,
// the log-in and register buttons, the forgotten-password link, the remember-password box
// (hidden in this layout) and the WeChat button. It checks what was typed and hands the
// credentials ("usernameNew", "userPassword") on through its blocks.
//
// The WeChat button runs the whole WeChat exchange: an authorisation request to the WeChat app,
// then, with the code it answers, the token, refresh and user-information requests to WeChat's
// open platform; the service's log-in parameters go to weChatLoginBlock. Nothing of it is
// written to the log.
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
  static constexpr const char* kWechatScope = "snsapi_userinfo,snsapi_base";
  // The WeChat app's answer with an authorisation code (object: the code, user info: "state").
  static constexpr const char* kWechatCodeNotification = "houQuCode";
  static constexpr const char* kNoWechatTitle = "您未安装微信客户端";
  static constexpr const char* kNoWechatMessage = "是否前往安装";
  static constexpr const char* kNoWechatCancel = "取消";
  static constexpr const char* kNoWechatInstall = "安装";
  static constexpr int kNoWechatAlertTag = 999;
  static constexpr const char* kWechatButtonImage = "login_weixin";
  static constexpr const char* kWechatCaption = "微信登录";
  // The white band behind the two fields.
  static constexpr double kBandTop = 124;
  static constexpr double kBandBottom = 212;

  using CredentialsBlock = std::function<void(const fnd::Json& credentials)>;

  ~LoginView() override;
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

  // The WeChat button.
  void weiXiDengLu() { isHidWeiXinBtn(); }
  // Asks for an authorisation when the WeChat app is there, else offers to install it.
  void isHidWeiXinBtn();
  void alertToInstallWeixin();
  // The install offer: any button but "取消" opens the app's store page.
  void alertView(ui::AlertView& alert, int buttonIndex);
  // Asks the WeChat app for an authorisation under a new random state and waits for its code.
  void sendAuthRequest();
  // The app's answer: a code for a pending state starts the exchange, once; any other is left.
  void getAccess_token(const fnd::Notification& notification);
  void arefresh_token();
  void getUserInfo();
  // The service's log-in parameters for the WeChat user, to weChatLoginBlock.
  void WxLogin();
  // Whether a sign-in is under way: from an accepted code until a step fails or the service
  // has answered the log-in that WxLogin asked for.
  bool isWechatSigningIn() const { return wechatSigningIn_; }
  // The sign-in has ended: the service answered the log-in (either way), or a step failed. The
  // WeChat user's values go, and a new tap can start again.
  void endWechatSignIn();

  bool isChecked = false;
  std::function<void(bool)> remeberBlock;
  std::function<void()> forgotBlock;
  CredentialsBlock loginBlock;
  CredentialsBlock registerBlock;
  CredentialsBlock weChatLoginBlock;
  std::function<void()> pwdFieldBlock;
  // The WeChat user's values during an exchange.
  std::string access_token, openid, refresh_token, unionid;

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
  // GETs the open platform's path and hands its JSON object to `next`; a transport failure,
  // an answer that is no object or one with a non-zero "errcode" ends the exchange.
  void fetchFromWechat(const std::string& pathAndQuery, std::function<void(LoginView&, const fnd::Json&)> next);
  // Takes the named texts of the reply into the values; false (and the exchange ends) when one
  // of them is missing or empty.
  bool takeWechatValues(const fnd::Json& reply,
                        std::initializer_list<std::pair<const char*, std::string*>> values);

  std::set<std::string> wechatStates_;  // of the authorisation requests not yet answered
  bool wechatSigningIn_ = false;
  bool observingWechatCode_ = false;
  fnd::ObserverBag wechatObservers_;
  fnd::HttpTaskRef wechatTask_;

  std::shared_ptr<ui::View> band_;
  std::shared_ptr<ui::Button> weiXinBtn_;
  std::shared_ptr<ui::Button> bt_rem_;
  std::shared_ptr<ui::Label> remLabel_;
  std::shared_ptr<ui::Label> numLabel_, passLabel_;
  std::shared_ptr<ui::TextField> tf_num_, tf_pas_;
  std::shared_ptr<ui::Button> bt_register_, bt_login_;
  std::shared_ptr<HyperlinksButton> bt_forgot_;
};
