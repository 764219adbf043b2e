/*
 * Hosts the log-in form in a scroll view and carries out what it asks for. The form's blocks lead
 * to a password log-in through LogInModel, a WeChat log-in through WechatLogin, or a pushed screen
 * for registering or finding the password. Both log-ins share loggingIn_, so only one runs at a
 * time, and each answer must clear it. Success posts kLoginSucceedNotification before the
 * dismissal starts; kDismissNotification follows from the dismissal's completion.
 */
#include "src/account/LoginViewController.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/WechatLogin.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

namespace {

void post(const char* name) {
  fnd::NotificationCenter::defaultCenter().post(name);
}

}  // namespace

void LoginViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  setNeedShowMenu(true);

  const ui::Rect bounds = view()->bounds();
  scrollView_ = std::make_shared<ui::ScrollView>(bounds);
  scrollView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  scrollView_->setBackgroundColor(ui::Color::white());
  scrollView_->showsVerticalScrollIndicator = false;
  scrollView_->showsHorizontalScrollIndicator = false;
  // Makes the content taller than the screen by kKeyboardRoom and the view's own offset, so that
  // the form can be scrolled clear of the keyboard.
  scrollView_->setContentSize(
      {bounds.size.width, bounds.size.height + kKeyboardRoom + view()->frame().origin.y});
  view()->addSubview(scrollView_);

  model_ = std::make_shared<LogInModel>();
  loginView_ = std::dynamic_pointer_cast<LoginView>(ui::ClassRegistry::makeView(LoginView::kLayoutName));
  if (!loginView_) loginView_ = ui::make<LoginView>();
  // The form was laid out at its own starting size; setting the frame here fits it to this screen
  // before initLoginView styles it.
  loginView_->setFrame(bounds);
  loginView_->initLoginView();

  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The form's blocks are owned, through the views, by this screen. They therefore hold it weakly
  // and do nothing once it is gone.
  auto self = [weak] { return std::static_pointer_cast<LoginViewController>(weak.lock()); };
  loginView_->loginBlock = [self](const fnd::Json& credentials) {
    if (auto screen = self()) screen->loginWith(credentials);
  };
  loginView_->weChatLoginBlock = [self](const fnd::Json& params) {
    if (auto screen = self()) screen->wechatLoginWith(params);
  };
  loginView_->registerBlock = [self](const fnd::Json&) {
    if (auto screen = self()) screen->pushScreenNamed(kRegisterScreenClass);
  };
  loginView_->forgotBlock = [self] {
    if (auto screen = self()) screen->pushScreenNamed(kFindPasswordScreenClass);
  };
  scrollView_->addSubview(loginView_);

  // The model answers at once, so loginView_ must exist by now. The record arrives after
  // initLoginView and so replaces the remembered password already in the field.
  model_->requestData(
      [self](const std::any& record) {
        if (auto screen = self()) screen->loginView_->setData(record);
      },
      nullptr);

  loginView_->pwdFieldBlock = [self] {
    if (auto screen = self()) screen->scrollView_->setContentOffset({0, 40}, true);
  };
  auto tap = std::make_shared<ui::TapGestureRecognizer>([self](ui::GestureRecognizer&) {
    if (auto screen = self()) screen->viewTapped();
  });
  // Lets touches through to the form, so a tap on a button closes the keyboard and still presses
  // the button.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
  // Must follow initLoginView, which sets a light grey background.
  loginView_->setBackgroundColor(ui::Color::white());
}

void LoginViewController::viewWillAppear(bool animated) {
  UserCenterRootViewController::viewWillAppear(animated);
  // Checked at each appearance, so a log-in completed on a pushed screen also closes this one when
  // the user comes back.
  if (!DataCenter::sharedDataCenter().isLogin()) return;
  // Once the presentation that shows the screen has ended, or it would end over nothing.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  fnd::RunLoop::main().after(0, [weak] {
    if (auto self = weak.lock()) self->dismissViewController(true);
  });
}

void LoginViewController::viewTapped() {
  view()->endEditing(true);
}

void LoginViewController::pushScreenNamed(const char* className) {
  auto screen = ui::ClassRegistry::makeController(className);
  if (auto navigation = navigationController(); navigation && screen)
    navigation->pushViewController(screen, true);
}

void LoginViewController::loginWith(const fnd::Json& credentials) {
  // The progress text covers the form, not the keyboard: its Return key could ask again.
  if (loggingIn_) return;
  // Set before the request is made: if the answer came during the call, setting it afterwards
  // would leave it true and block every later log-in.
  loggingIn_ = true;
  ZEVOAlertView::showZVHudWithBody(kLoggingInText, view(), 5);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  model_->LoginWithDic(
      credentials,
      [weak](const std::shared_ptr<UserInfo>&) {
        if (auto screen = std::static_pointer_cast<LoginViewController>(weak.lock())) screen->loggedIn();
      },
      [weak](const std::optional<ServiceError>& error) {
        if (auto screen = std::static_pointer_cast<LoginViewController>(weak.lock()))
          screen->loginFailed(error);
      });
}

// The progress text was attached to view() and is removed from there before the success text
// appears. The side menu and the pop come in addition to the dismissal, as with the back button.
void LoginViewController::loggedIn() {
  loggingIn_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  ZEVOAlertView::showZVHudWithBody(kLoggedInText, 5, 1.0);
  post(kLoginSucceedNotification);
  dismissAndTell();
  leftBarActions();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void LoginViewController::loginFailed(const std::optional<ServiceError>& error) {
  loggingIn_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  showAccountFailure(error);
}

void LoginViewController::wechatLoginWith(const fnd::Json& params) {
  // The form's sign-in ends when the service has answered, so that no other WeChat answer
  // starts a second one meanwhile; a log-in already running ends it at once.
  if (loggingIn_) return loginView_->endWechatSignIn();
  loggingIn_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Shared by both outcomes: it frees loggingIn_ and ends the form's sign-in before anything else
  // happens. It returns null when the screen is gone, so the success path stops there; after a
  // failure nothing more is done and the user can tap again.
  auto answered = [weak] {
    auto screen = std::static_pointer_cast<LoginViewController>(weak.lock());
    if (!screen) return screen;
    screen->loggingIn_ = false;
    screen->loginView_->endWechatSignIn();
    return screen;
  };
  WechatLogin().requestDict(
      params,
      [answered](const fnd::Json&) {
        if (auto screen = answered()) screen->wechatLoggedIn();
      },
      [answered](const std::optional<ServiceError>&) { answered(); });
}

void LoginViewController::wechatLoggedIn() {
  loggingIn_ = false;
  ZEVOAlertView::showZVHudWithBody(kLoggedInText, 5, 1.0);
  post(kLoginSucceedNotification);
  // Unlike the password log-in, the screen only goes away: no side menu, no pop.
  dismissAndTell();
}

void LoginViewController::dismissAndTell() {
  // The completion captures nothing, so the notification does not depend on the screen still being
  // alive when the animation ends.
  dismissViewController(true, [] { post(kDismissNotification); });
}

void LoginViewController::leftBarAction() {
  // Closes the keyboard first, so that it does not stay up while the side menu appears and the
  // screen leaves.
  view()->endEditing(true);
  leftBarActions();
  dismissAndTell();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Shared by the back button and the password log-in.
void LoginViewController::leftBarActions() {
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  UIViewControllerSlideMenu::showleftViewController(*this);
}
