/*
 * Runs registration on two pages, phone and e-mail, each with its own table, data source and
 * footer. A footer's confirm button leads to registerByPhone or registerByEmail, which check the
 * agreement box and then the form, and both end in registerWith. That sends one request at a time
 * to the data centre, and the answer comes back to registered or registerFailed. The agreement
 * page lies over both forms and swaps visibility with the scroll view.
 */
#include "src/account/UserRegisterViewController.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/AccountFormFields.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

using Screen = UserRegisterViewController;

}  // namespace

// The checks run in order and the first failure wins: with a good number and password, a differing
// repeat and an empty code, the result is kMismatchText, not kNoCodeText. The code is only checked
// for being present.
const char* UserRegisterViewController::checkPhoneForm(const std::string& number, const std::string& password,
                                                       const std::string& repeat, const std::string& code) {
  if (!NSStringRegular::isNumber(number)) return kBadNumberText;
  if (!AccountFormFields::validPasswordLength(password)) return kBadLengthText;
  if (repeat != password) return kMismatchText;
  if (code.empty()) return kNoCodeText;
  return nullptr;
}

// Follows the phone form's order without the code, so a bad address is reported before a bad
// password.
const char* UserRegisterViewController::checkEmailForm(const std::string& email, const std::string& password,
                                                       const std::string& repeat) {
  if (!NSStringRegular::isValidateEmail(email)) return kBadEmailText;
  if (!AccountFormFields::validPasswordLength(password)) return kBadLengthText;
  if (repeat != password) return kMismatchText;
  return nullptr;
}

// The order matters: initTableView makes the delegates and data sources that the pages take, and
// initSlideTitleBar makes the agreement page that initScrollView adds to the view.
void UserRegisterViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setUpBackButton();
  initTableView();
  view()->setClipsToBounds(true);
  setNavTitle(kTitle);
  initSlideTitleBar();
  initScrollView();
  watchTapsAndKeyboard();
}

// A swipe back can take the screen away with the agreement page up: the page goes first, so
// that the screen below gets the navigation bar back.
void UserRegisterViewController::viewWillDisappear(bool animated) {
  AccountPagesViewController::viewWillDisappear(animated);
  // webviews_ is null until viewDidLoad has run. The hidden test keeps an ordinary departure from
  // touching the navigation and status bars.
  if (webviews_ && !webviews_->isHidden()) closeAgreement();
}

void UserRegisterViewController::initTableView() {
  phoneTableDelegate_ = std::make_shared<PhoneRegisterTableDelegate>();
  phoneTableDataSource_ = std::make_shared<PhoneRegisterTableDataSource>();
  emailTableDelegate_ = std::make_shared<EmailRegisterTableDelegate>();
  emailTableDataSource_ = std::make_shared<EmailRegisterTableDateSource>();
  // The first argument matches the page numbers given to makePage: 0 for phone, 1 for e-mail.
  phoneTableDataSource_->fieldBeginEditingBlock = tableScroller(0, 80);
  phoneTableDataSource_->getCodeFieldBlock = tableScroller(0, 120);
  emailTableDataSource_->fieldBeginEditingBlock = tableScroller(1, 80);
}

void UserRegisterViewController::initSlideTitleBar() {
  navigationItem()->setTitle(kTitle);
  buildTabs(kPhoneTab, kEmailTab);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  const ui::Rect b = view()->bounds();
  // The page is 44 points taller than the view, so a view 416 high gets a page of 460, and the
  // flexible height keeps that difference as the view resizes.
  webviews_ = ui::make<WebView>(ui::Rect{0, 0, b.size.width, b.size.height + 44});
  webviews_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  webviews_->setHidden(true);
  webviews_->backBTBlock = [weak] {
    if (auto self = std::static_pointer_cast<Screen>(weak.lock())) self->closeAgreement();
  };
}

void UserRegisterViewController::initScrollView() {
  buildScrollView();
  createAllPagesForScrollView();
  // Over everything else of the screen once it shows.
  view()->addSubview(webviews_);
}

// Each footer is stored in its data source as well as set on its table, because the register
// methods read the agreement box through the data source. They must not run before this has.
void UserRegisterViewController::createAllPagesForScrollView() {
  phoneRegisterView_ = pages_.makePage(0, AccountPages::kGround);
  phoneRegisterView_->setDelegate(phoneTableDelegate_);
  phoneRegisterView_->setDataSource(phoneTableDataSource_);
  emailRegisterView_ = pages_.makePage(1, AccountPages::kGround);
  emailRegisterView_->setDelegate(emailTableDelegate_);
  emailRegisterView_->setDataSource(emailTableDataSource_);
  phoneTableDataSource_->registerFoot = makeFooter(true);
  emailTableDataSource_->reFoot = makeFooter(false);
  phoneRegisterView_->setTableFooterView(phoneTableDataSource_->registerFoot);
  emailRegisterView_->setTableFooterView(emailTableDataSource_->reFoot);
  pages_.scrollView->addSubview(phoneRegisterView_);
  pages_.scrollView->addSubview(emailRegisterView_);
}

std::shared_ptr<RegisterFooterView> UserRegisterViewController::makeFooter(bool phonePage) {
  auto footer =
      ui::make<RegisterFooterView>(ui::Rect{0, 0, view()->bounds().size.width, RegisterFooterView::kHeight});
  // The box starts ticked, so the agreement check stops only a user who has cleared it.
  footer->checkBox()->setSelected(true);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The footer owns its blocks, so a strong pointer to itself inside one would form a cycle and it
  // would never be freed.
  std::weak_ptr<RegisterFooterView> weakFooter = footer;
  auto self = [weak] { return std::static_pointer_cast<Screen>(weak.lock()); };
  footer->checkBoxClickBlock = [self, weakFooter, phonePage] {
    auto screen = self();
    auto foot = weakFooter.lock();
    if (!screen || !foot) return;
    // The box is set from the footer's click flag, not flipped here, so the two agree after each
    // tap.
    foot->checkBox()->setSelected(foot->click);
    if (phonePage) screen->phoneRegisterView_->setContentOffset({0, 0});
  };
  footer->getUserProtocolBlock = [self, phonePage] {
    if (auto screen = self()) screen->showAgreement(phonePage);
  };
  footer->confirmButtonBlock = [self, phonePage] {
    auto screen = self();
    if (!screen) return;
    if (phonePage)
      screen->registerByPhone();
    else
      screen->registerByEmail();
  };
  return footer;
}

void UserRegisterViewController::showAgreement(bool phonePage) {
  // The agreement page is a child of the view, not of the scroll view, so hiding the scroll view
  // leaves it showing. closeAgreement reverses the swap.
  webviews_->setHidden(false);
  pages_.scrollView->setHidden(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  if (phonePage) {
    view()->endEditing(true);
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  }
}

// Reached from the agreement page's back button and from viewWillDisappear; both need the forms
// and the navigation bar back.
void UserRegisterViewController::closeAgreement() {
  webviews_->setHidden(true);
  pages_.scrollView->setHidden(false);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

// The agreement comes before the field checks, so with the box cleared no field error is shown.
// Each page reads its own box.
void UserRegisterViewController::registerByPhone() {
  const auto& source = *phoneTableDataSource_;
  if (!source.registerFoot->checkBox()->isSelected()) {
    ZEVOAlertView::showZVHudWithBody(kAgreementText, 5, 2.0);
    return;
  }
  if (const char* failed =
          checkPhoneForm(source.phone(), source.password(), source.repeat(), source.code())) {
    ZEVOAlertView::showZVHudWithBody(failed, 5, 1.0);
    return;
  }
  registerWith(source.phone(), source.password(), source.code());
}

void UserRegisterViewController::registerByEmail() {
  const auto& source = *emailTableDataSource_;
  if (!source.reFoot->checkBox()->isSelected()) {
    ui::AlertView::make(kAgreementAlertTitle, kAgreementText, "确定")->show();
    return;
  }
  if (const char* failed = checkEmailForm(source.email(), source.password(), source.repeat())) {
    ZEVOAlertView::showZVHudWithBody(failed, 5, 1.0);
    return;
  }
  // The e-mail form has no check code, so an empty one is sent; the address goes under the same
  // user name key as a phone number.
  registerWith(source.email(), source.password(), "");
}

void UserRegisterViewController::registerWith(const std::string& account, const std::string& password,
                                              const std::string& code) {
  // One flag serves both pages: while a phone registration is out, confirming on the e-mail page
  // does nothing. registered and registerFailed each clear it; a path that skipped both would
  // leave the buttons dead.
  if (registering_) return;
  registering_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  DataCenter::sharedDataCenter().registerUserByDic(
      {{DataCenterAccount::kUserNameKey, account},
       {DataCenterAccount::kPasswordKey, password},
       {DataCenterAccount::kCheckCodeKey, code}},
      [weak] {
        // If the screen has gone by the time the answer arrives, the lock fails and neither a
        // notice nor a pop follows.
        if (auto self = std::static_pointer_cast<Screen>(weak.lock())) self->registered();
      },
      [weak](const std::optional<ServiceError>& error) {
        if (auto self = std::static_pointer_cast<Screen>(weak.lock())) self->registerFailed(error);
      });
}

void UserRegisterViewController::registered() {
  registering_ = false;
  ZEVOAlertView::showZVHudWithBody(kRegisteredText, 5, 1.0);
  UIViewControllerSlideMenu::showleftViewController(*this);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  // Comes last because it takes this screen off the stack; the caller's locked pointer keeps the
  // object alive until then.
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void UserRegisterViewController::registerFailed(const std::optional<ServiceError>& error) {
  // Cleared before the error is examined, so the user can register again whichever message
  // follows.
  registering_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  // Code and domain must both match: an 820 from another domain, or no error at all, goes to
  // showAccountFailure.
  if (error && error->code == kAccountExistsCode && error->domain == NSErrorBpExtension::kDomain) {
    auto alert = ui::AlertView::make("", kAccountExistsText, "取消", {"确定"});
    alert->setTag(kAccountExistsTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The alert owns its dismissal handler, so it is captured weakly to avoid a cycle.
    std::weak_ptr<ui::AlertView> weakAlert = alert;
    alert->onDidDismiss = [weak, weakAlert](int index) {
      auto self = std::static_pointer_cast<Screen>(weak.lock());
      auto shown = weakAlert.lock();
      if (self && shown) self->alertViewDidDismissWithButtonIndex(*shown, index);
    };
    alert->show();
    return;
  }
  showAccountFailure(error);
}

void UserRegisterViewController::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) {
  // Only the account-exists alert, answered with the button other than cancel, goes on to password
  // recovery.
  if (alert.tag() != kAccountExistsTag || buttonIndex == alert.cancelButtonIndex()) return;
  // The recovery screen is made from its registered class name. If that gives null, or there is no
  // navigation controller, nothing is pushed.
  auto recovery = ui::ClassRegistry::makeController(LoginViewController::kFindPasswordScreenClass);
  if (auto navigation = navigationController(); navigation && recovery)
    navigation->pushViewController(recovery, true);
}
