/*
 * Sets an account's first password. viewDidLoad builds the form and then asks the service for the
 * bound number; the answer reaches the label and phoneNum_ through setPhoneNum. modifyPasswd reads
 * phoneNum_ and the field, checks both and sends one reset at a time; success leads to Login,
 * failure to resetFailed. resetting_ and answerLost_ carry the state between attempts. The
 * callbacks hold the screen weakly, so an answer that comes after it is gone changes nothing on
 * it.
 */
#include "src/account/InitialPasswordViewController.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/AccountFormFields.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

using InitialScreen = InitialPasswordViewController;

// The bound number of a reply: `info.bind` as text (a number in digits counts too).
std::optional<std::string> boundNumber(const std::optional<std::string>& body) {
  // No body, unreadable JSON, a root that is no object and a missing info all end in nullopt.
  if (!body) return std::nullopt;
  auto reply = fnd::json::parse(*body);
  if (!reply || !reply->is_object()) return std::nullopt;
  const fnd::Json* info = fnd::json::object(*reply, "info");
  if (!info) return std::nullopt;
  if (auto text = fnd::json::string(*info, "bind")) return text;
  const auto it = info->find("bind");
  // Only an unsigned number is turned into text, so 12345 gives "12345" while -1 or 1.5 counts as
  // no number at all.
  if (it != info->end() && it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
  return std::nullopt;
}

}  // namespace

void InitialPasswordViewController::setUp() {
  ui::ViewController::setUp();
  navigationItem()->setHidesBackButton(true);
}

void InitialPasswordViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto title = std::make_shared<ui::Label>(ui::Rect{80, 0, 200, 44});
  title->setText(kTitle);
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::Font::boldSystem(18));
  title->setTextColor(ui::Color::rgba(0.333, 0.333, 0.333));
  title->setBackgroundColor(ui::Color::clear());
  navigationItem()->setTitleView(title);
  navigationItem()->setLeftBarButtonItem(nullptr);
  navigationItem()->setHidesBackButton(true);
  view()->setBackgroundColor(ui::Color::white());

  const double width = view()->bounds().size.width;
  accountLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, width, 100});
  accountLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  accountLabel_->setTextAlignment(ui::TextAlignment::Center);
  accountLabel_->setFont(ui::Font::system(20));
  accountLabel_->setBackgroundColor(ui::Color::rgba(0.89, 0.89, 0.89));
  // The label exists only from here on, so a number that was set earlier is written now; without
  // one the label shows its prefix alone.
  setPhoneNum(phoneNum_);
  view()->addSubview(accountLabel_);

  auto passwordTitle = std::make_shared<ui::Label>(ui::Rect{0, 100, 50, 60});
  passwordTitle->setText(kPasswordTitle);
  passwordTitle->setFont(ui::Font::boldSystem(18));
  passwordTitle->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(passwordTitle);

  // Title, field and show/hide button share one line of 320 points: 50, 220 and 50.
  passwdContent_ = std::make_shared<ui::TextField>(ui::Rect{50, 100, 220, 60});
  passwdContent_->setBackgroundColor(ui::Color::rgba(1, 1, 0));
  passwdContent_->setPlaceholder(kPlaceholder);
  passwdContent_->setSecureTextEntry(isCrypto_);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<InitialScreen>(weak.lock()); };
  passwdContent_->shouldChangeCharacters = [self](ui::TextRange range, const std::string& replacement) {
    auto screen = self();
    // Once the screen is gone a change is refused, while the return key below is let through.
    return screen && screen->textFieldShouldChangeCharacters(range, replacement);
  };
  passwdContent_->shouldReturn = [self] {
    auto screen = self();
    return !screen || screen->textFieldShouldReturn();
  };
  view()->addSubview(passwdContent_);

  channgePasswdShowStatus_ = std::make_shared<ui::Button>(ui::Rect{270, 100, 50, 60});
  channgePasswdShowStatus_->setBackgroundColor(ui::Color::clear());
  channgePasswdShowStatus_->setTitle(kHiddenTitle);
  channgePasswdShowStatus_->setTitleColor(ui::Color::black());
  channgePasswdShowStatus_->showsTouchWhenHighlighted = true;
  channgePasswdShowStatus_->addTarget(ui::ControlEvent::TouchUpInside, [self](ui::Control&) {
    if (auto screen = self()) screen->changePasswdShow();
  });
  view()->addSubview(channgePasswdShowStatus_);

  confirmButton_ = std::make_shared<ui::Button>(ui::Rect{10, 180, 300, 60});
  confirmButton_->setBackgroundColor(ui::Color::red());
  confirmButton_->setTitle(kConfirmTitle);
  confirmButton_->setTitleColor(ui::Color::black());
  confirmButton_->titleLabel()->setFont(ui::Font::boldSystem(24));
  confirmButton_->addTarget(ui::ControlEvent::TouchUpInside, [self](ui::Control&) {
    if (auto screen = self()) screen->modifyPasswd();
  });
  view()->addSubview(confirmButton_);

  // Asked last, when the label is there to take the answer.
  getBindPhoneNum();
}

void InitialPasswordViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->navigationBar()->setBarTintColor(ui::Color::white());
}

void InitialPasswordViewController::setPhoneNum(std::optional<std::string> number) {
  phoneNum_ = std::move(number);
  if (accountLabel_) accountLabel_->setText(std::string(kAccountFormat) + phoneNum_.value_or(""));
}

void InitialPasswordViewController::getBindPhoneNum() {
  // A missing base address counts as empty text, which leaves the path alone as the request's
  // address.
  const std::string base =
      fnd::UserDefaults::standard().string(ZEVO_AppDelegate::kInterfaceBaseKey).value_or("") + kBindGroup;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  ZEVO_API::requsetWithFinishBlock(
      [weak](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        if (error) ZEVO_API_Log::error("initial password", "bound number: " + error->localizedDescription);
        // A reply without a usable number clears phoneNum_, also when an earlier one had been
        // found.
        if (auto self = std::static_pointer_cast<InitialScreen>(weak.lock())) self->setPhoneNum(boundNumber(body));
      },
      base, {});
}

void InitialPasswordViewController::changePasswdShow() {
  isCrypto_ = !isCrypto_;
  passwdContent_->setSecureTextEntry(isCrypto_);
  // The title names the present state, not the one a tap leads to: 密文 while the text is hidden.
  channgePasswdShowStatus_->setTitle(isCrypto_ ? kHiddenTitle : kShownTitle);
}

// Chinese text is refused before anything else is looked at. An empty replacement, which removes
// text, passes whatever the length, or a full field could not be shortened.
bool InitialPasswordViewController::textFieldShouldChangeCharacters(ui::TextRange, const std::string& replacement) {
  if (NSStringRegular::isChineseWords(replacement)) {
    ZEVOAlertView::showZVHudWithBody(kChineseText, 5, 1.0);
    return false;
  }
  if (replacement.empty()) return true;
  // The length is that of the text before the change: with 9 characters one more goes in, with 10
  // it is refused with a HUD. A lone line break is never entered.
  if (ui::utf8::length(passwdContent_->text()) < kMaxLength) return replacement != "\n";
  ZEVOAlertView::showZVHudWithBody(kTooLongText, 5, 1.0);
  return false;
}

bool InitialPasswordViewController::textFieldShouldReturn() {
  passwdContent_->resignFirstResponder();
  return true;
}

void InitialPasswordViewController::modifyPasswd() {
  const std::string account = phoneNum_.value_or("");
  const std::string password = passwdContent_->text();
  // Number and length are checked before resetting_, so bad input gets its message even while a
  // reset is out.
  if (!NSStringRegular::isNumber(account)) {
    ZEVOAlertView::showZVHudWithBody(kBadNumberText, 5, 1.0);
    return;
  }
  if (!AccountFormFields::validPasswordLength(password)) {
    ZEVOAlertView::showZVHudWithBody(kBadLengthText, 5, 1.0);
    return;
  }
  if (resetting_) return;
  // Set before the call: if it were set afterwards, an answer arriving within the call would clear
  // the flag too early and the button would stay blocked.
  resetting_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  DataCenter::sharedDataCenter().resetPasswordByDic(
      {{DataCenterAccount::kUserNameKey, account}, {DataCenterAccount::kPasswordKey, password}},
      [weak] {
        auto self = std::static_pointer_cast<InitialScreen>(weak.lock());
        if (!self) return;
        self->resetting_ = false;
        // The password is set now, so the doubt left by an earlier lost answer is over.
        self->answerLost_ = false;
        ZEVOAlertView::showZVHudWithBody(kDoneText, 5, 1.0);
        self->Login();
      },
      [weak](const std::optional<ServiceError>& error) {
        if (auto self = std::static_pointer_cast<InitialScreen>(weak.lock())) self->resetFailed(error);
      });
}

// The user is told why and stays to try again. A refusal that follows a reset whose answer was
// lost goes on to the log-in screen: that reset may have set the password, and the service
// refuses every later one, so staying would leave the user on a screen without a way out.
void InitialPasswordViewController::resetFailed(const std::optional<ServiceError>& error) {
  // The answer is in, whatever it says, so the button may send another reset.
  resetting_ = false;
  ZEVOAlertView::showZVHudWithBody(error ? error->localizedDescription : std::string(ServiceResponse::kNoMessageText),
                                   5, 1.0);
  // No answer, an empty one (code 0) or one without a code (-1): the service may have acted.
  const bool lost =
      error && (error->domain != NSErrorBpExtension::kDomain || error->code == 0 || error->code == -1);
  // Traced over two attempts: a lost answer sets answerLost_ and the user stays; a refusal after
  // it, say code 5 in kDomain, goes on to Login. The same refusal as the first answer only shows
  // its text. A null error counts as a refusal too.
  if (lost)
    answerLost_ = true;
  else if (answerLost_)
    Login();
}

void InitialPasswordViewController::Login() {
  auto login = ui::ClassRegistry::makeController(LoginViewController::kClassName);
  // Without a navigation controller, or when the registry makes no screen, the user stays here.
  if (auto navigation = navigationController(); navigation && login) navigation->pushViewController(login, true);
}
