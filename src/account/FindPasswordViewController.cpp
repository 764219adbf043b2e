/*
 * Builds a two-page recovery form and runs the requests behind its two confirm buttons. The phone
 * page goes from findPassword through the field checks to a reset request, and a successful reset
 * leads through wasReset to a log-in that ends in loggedIn or loginFailed. The e-mail page goes
 * from emailPassword straight to a single request. Both pages share busy_, so while one request is
 * out neither button starts another. Each request's blocks hold the screen strongly, whereas the
 * button handlers and the timer hold it weakly.
 */
#include "src/account/FindPasswordViewController.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/AccountFormFields.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ProfileForm.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

using Screen = FindPasswordViewController;

// A failure may arrive without an error object; the fallback text keeps the message from depending
// on one.
std::string describe(const std::optional<ServiceError>& error) {
  return error ? error->localizedDescription : std::string(ServiceResponse::kNoMessageText);
}

}  // namespace

const ui::Color FindPasswordViewController::kEmailGround = ui::Color::rgba(0.94, 0.94, 0.94, 1);

// The order of the checks decides which message appears when several fields are wrong: a valid
// number and password with no code and a differing repeat give kNoCodeText, not kMismatchText. The
// code is only tested for being present, since the service judges its value. The result points to
// a constant, so the caller frees nothing.
const char* FindPasswordViewController::checkPhoneForm(const std::string& account,
                                                       const std::string& password, const std::string& code,
                                                       const std::string& repeat) {
  if (!NSStringRegular::isNumber(account)) return FindPasswordTableDataSource::kBadNumberText;
  if (!AccountFormFields::validPasswordLength(password)) return kBadLengthText;
  if (code.empty()) return kNoCodeText;
  if (repeat != password) return kMismatchText;
  return nullptr;
}

// The order matters: initTableView makes the e-mail delegate and data source that initScrollView,
// through createAllPagesForScrollView, hands to the second page. The background colour comes last
// because it needs the scroll view to exist.
void FindPasswordViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setUpBackButton();
  view()->setClipsToBounds(true);
  initTableView();
  setNavTitle(kNavTitle);
  initSlideTitleBar();
  initScrollView();
  navigationItem()->setTitle(kTitle);
  watchTapsAndKeyboard();
  pages_.scrollView->setBackgroundColor(kEmailGround);
}

// Works on a copy of the stack, so nothing changes until setViewControllers puts it back. For
// example, [login, register, this] becomes [login, this], without animation. One screen at most is
// removed per appearance.
void FindPasswordViewController::viewDidAppear(bool animated) {
  UserCenterRootViewController::viewDidAppear(animated);
  auto navigation = navigationController();
  if (!navigation) return;
  auto stack = navigation->viewControllers();
  auto self = std::find(stack.begin(), stack.end(), shared_from_this());
  // self - 1 is valid only if this screen is in the stack and has another below it. At begin() it
  // would point before the first element, and at end() it would name an unrelated top screen.
  if (stack.size() < 2 || self == stack.begin() || self == stack.end()) return;
  if (!std::dynamic_pointer_cast<UserRegisterViewController>(*(self - 1))) return;
  stack.erase(self - 1);
  navigation->setViewControllers(stack, false);
}

void FindPasswordViewController::initTableView() {
  emailTableDelegate_ = std::make_shared<EmailPasswordTableDelegate>();
  emailTableDataSource_ = std::make_shared<EmailPasswordTableDataSource>();
  // The 1 is the index the e-mail page is also made with; the phone page's scrollers use 0.
  emailTableDataSource_->fieldBeginEditingBlock = tableScroller(1, 80);
}

void FindPasswordViewController::initSlideTitleBar() {
  buildTabs(kPhoneTab, kEmailTab);
}

void FindPasswordViewController::initScrollView() {
  buildScrollView();
  createAllPagesForScrollView();
}

// Makes a 60-point footer with a 40-point button and returns the footer, while the button goes out
// through the reference into the caller's member. widthLess is both side margins together: at a
// width of 320, 15 and 30 leave 15 points on each side, and 18 and 35 leave 18 on the left and 17
// on the right.
std::shared_ptr<ui::View> FindPasswordViewController::confirmFooter(
    double inset, double widthLess, std::shared_ptr<ui::Button>& button,
    void (FindPasswordViewController::*action)()) {
  const double width = view()->bounds().size.width;
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, 60});
  button = std::make_shared<ui::Button>(ui::Rect{inset, 0, width - widthLess, 40});
  button->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  button->setTitle(kConfirmTitle);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::boldSystem(20));
  button->setBackgroundColor(ui::Color::clear());
  button->setBackgroundImage(ProfileForm::buttonImage("submitbtn@2x.png"));
  // The screen owns the button and the button owns this handler, so a strong pointer here would
  // form a cycle and keep the screen alive forever.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
    if (auto self = std::static_pointer_cast<Screen>(weak.lock())) ((*self).*action)();
  });
  footer->addSubview(button);
  return footer;
}

// The phone table's delegate and data source are made here, but the e-mail table's must already
// exist. Each confirmFooter call also fills phoneConfirm_ or emailConfirm_.
void FindPasswordViewController::createAllPagesForScrollView() {
  phoneRegisterView_ = pages_.makePage(0, AccountPages::kGround);
  tableDelegate_ = std::make_shared<FindPasswordTableDelegate>();
  tableDataSource_ = std::make_shared<FindPasswordTableDataSource>();
  phoneRegisterView_->setDelegate(tableDelegate_);
  phoneRegisterView_->setDataSource(tableDataSource_);
  tableDataSource_->pwdBlock = tableScroller(0, 60);
  tableDataSource_->rePwdBlock = tableScroller(0, 100);
  phoneRegisterView_->setTableFooterView(confirmFooter(15, 30, phoneConfirm_, &Screen::findPassword));

  emailRegisterView_ = pages_.makePage(1, kEmailGround);
  emailRegisterView_->setDelegate(emailTableDelegate_);
  emailRegisterView_->setDataSource(emailTableDataSource_);
  emailRegisterView_->setTableFooterView(confirmFooter(18, 35, emailConfirm_, &Screen::emailPassword));

  pages_.scrollView->addSubview(phoneRegisterView_);
  pages_.scrollView->addSubview(emailRegisterView_);
}

void FindPasswordViewController::findPassword() {
  const auto& source = *tableDataSource_;
  // Copies, so the later log-in uses exactly the account and password that were reset, even if the
  // fields are edited while the request is out.
  const std::string account = source.account();
  const std::string password = source.password();
  if (const char* failed = checkPhoneForm(account, password, source.code(), source.repeat())) {
    ZEVOAlertView::showZVHudWithBody(failed, 5, 1.0);
    return;
  }
  // Comes after the form check, so a faulty form still gets its message during a request, while a
  // valid second press is dropped silently.
  if (busy_) return;
  busy_ = true;
  // Stored while the screen is still in the stack; loggedIn falls back on it once
  // navigationController() gives null.
  flow_ = navigationController();
  // The screen stays until the reset and its log-in have answered, as the user asked for both.
  auto self = std::static_pointer_cast<Screen>(shared_from_this());
  // Only the failure block clears busy_ here. After a success it stays set through the log-in, and
  // loggedIn or loginFailed releases it.
  DataCenter::sharedDataCenter().resetPasswordByDic(
      {{DataCenterAccount::kUserNameKey, account},
       {DataCenterAccount::kPasswordKey, password},
       {DataCenterAccount::kCheckCodeKey, source.code()}},
      [self, account, password] { self->wasReset(account, password); },
      [self](const std::optional<ServiceError>& error) {
        self->busy_ = false;
        ZEVOAlertView::showZVHudWithBody(describe(error), 5, 1.0);
      });
}

// The progress text of the log-in would take the success text away at once (a HUD in the view
// hides those of the window), so it comes when the success text has had its second.
void FindPasswordViewController::wasReset(const std::string& account, const std::string& password) {
  ZEVOAlertView::showZVHudWithBody(kResetText, 5, 1.0);
  // Must be set before the timer and the request. If the log-in answers after 0.4 seconds, the
  // flag is already false when the timer fires at 1.0, and no progress text covers the result.
  loggingIn_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The progress text goes into the screen's own view, which is why both log-in outcomes first
  // clear the HUDs of that view.
  fnd::RunLoop::main().after(1.0, [weak] {
    auto self = std::static_pointer_cast<Screen>(weak.lock());
    if (self && self->loggingIn_)
      ZEVOAlertView::showZVHudWithBody(LoginViewController::kLoggingInText, self->view(), 5);
  });
  // The model hands the blocks on with the request; they, not the screen, keep what they need.
  auto model = std::make_shared<LogInModel>();
  auto self = std::static_pointer_cast<Screen>(shared_from_this());
  model->LoginWithDic(
      {{DataCenterAccount::kUserNameKey, account}, {DataCenterAccount::kPasswordKey, password}},
      [self](const std::shared_ptr<UserInfo>&) { self->loggedIn(); },
      [self](const std::optional<ServiceError>& error) { self->loginFailed(error); });
}

// Releases the button, replaces the progress text, announces the log-in, and then closes the flow.
void FindPasswordViewController::loggedIn() {
  busy_ = false;
  loggingIn_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  ZEVOAlertView::showZVHudWithBody(LoginViewController::kLoggedInText, 5, 1.0);
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post(LoginViewController::kLoginSucceedNotification);
  auto navigation = navigationController();
  // While the screen is in a stack it asks for the dismissal itself; after the user went back, the
  // remembered navigation controller does. If that is gone too, nothing is dismissed and
  // kDismissNotification is not posted.
  std::shared_ptr<ui::ViewController> shown = navigation ? shared_from_this() : flow_.lock();
  if (shown)
    shown->dismissViewController(
        true, [] { fnd::NotificationCenter::defaultCenter().post(LoginViewController::kDismissNotification); });
  if (navigation) navigation->popViewController(true);
}

// The new password is already in force at this point, so the screen is left here as well, but with
// no log-in notification and no dismissal of the flow.
void FindPasswordViewController::loginFailed(const std::optional<ServiceError>& error) {
  busy_ = false;
  loggingIn_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  showAccountFailure(error);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Follows the same order as findPassword: the input check first, then the busy_ guard.
void FindPasswordViewController::emailPassword() {
  const std::string address = emailTableDataSource_->email();
  if (!NSStringRegular::isValidateEmail(address)) {
    ZEVOAlertView::showZVHudWithBody(kBadEmailText, 5, 1.0);
    return;
  }
  if (busy_) return;
  busy_ = true;
  auto model = std::make_shared<LogInModel>();
  auto self = std::static_pointer_cast<Screen>(shared_from_this());
  // Both blocks are set before emailData starts the request, so its answer finds them in place.
  // The screen does not hold the model, so their strong self makes no cycle through it.
  model->setModelFinishBlock([self](const std::any&) {
    self->busy_ = false;
    ZEVOAlertView::showZVHudWithBody(kMailSentText, 5, 2.0);
    if (auto navigation = self->navigationController()) navigation->popViewController(true);
  });
  // Unlike a success, a failure leaves the screen open, so the address can be corrected and sent
  // again.
  model->setModelFailedBlock([self](const std::optional<ServiceError>& error) {
    self->busy_ = false;
    ZEVOAlertView::showZVHudWithBody(describe(error), 5, 3.0);
  });
  model->emailData(address);
}
