#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/account/LogInModel.hpp"
#include "src/account/LoginView.hpp"
#include "src/service/ServiceError.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The log-in screen: the form in a scroll area, the log-in through the data centre (with a
// password, or for the WeChat user the form has read),
// and the two notifications other screens listen to. Opened presented in a container of its
// own (router tag 6) or pushed onto a stack; it goes away after a successful log-in and
// when a user is logged in already.
class LoginViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "LoginViewController";
  static constexpr const char* kRegisterScreenClass = "UserRegisterViewController";
  static constexpr const char* kFindPasswordScreenClass = "FindPasswordViewController";
  static constexpr const char* kLoggingInText = "正在登录...";
  static constexpr const char* kLoggedInText = "登录成功";
  // Posted with no object: a log-in through this screen succeeded; the screen was dismissed.
  static constexpr const char* kLoginSucceedNotification = "loginSucceed";
  static constexpr const char* kDismissNotification = "loginVCDisMiss";
  // How far the form can move up while the keyboard shows.
  static constexpr double kKeyboardRoom = 70;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewTapped();
  // Back from deeper in a stack: closes the screen and says so.
  void leftBarAction() override;
  void leftBarActions();

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<LoginView>& loginView() const { return loginView_; }

 private:
  void loginWith(const fnd::Json& credentials);
  void loggedIn();
  void loginFailed(const std::optional<ServiceError>& error);
  // The service's log-in for the WeChat user the form has read; a refusal shows nothing here.
  void wechatLoginWith(const fnd::Json& params);
  void wechatLoggedIn();
  void pushScreenNamed(const char* className);
  // Dismisses the container the screen was presented in, then posts loginVCDisMiss.
  void dismissAndTell();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<LogInModel> model_;
  std::shared_ptr<LoginView> loginView_;
  // A log-in is out: another waits for its answer.
  bool loggingIn_ = false;
};
