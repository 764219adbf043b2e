/*
 * Registers a user by a text message sent from the device. A tap asks the service for the
 * gateway's number, opens the message composer with a prepared body and, once the message is sent,
 * polls the service until it decides or time runs out. phase_ goes from Idle through Configuring,
 * Composing and Waiting back to Idle, and a new tap is taken in Idle alone. attempt_ numbers the
 * requests: ending a step raises it, so replies to older requests are dropped.
 */
#include "src/account/OneKeyUserRegisterViewController.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/InitialPasswordViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/OneKeyRegisterSettings.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

using OneKeyScreen = OneKeyUserRegisterViewController;

const ui::Color kOneKeyRed = ui::Color::rgba(0.9, 0.24, 0.24);
const ui::Color kOneKeyLinkColor = ui::Color::rgba(0.157, 0.573, 0.929);
const ui::Color kOneKeyHintColor = ui::Color::rgba(0.1255, 0.1255, 0.1255);
constexpr const char* kOneKeyBoxOn = "login_select@2x.png";
constexpr const char* kOneKeyBoxOff = "circle@2x.png";

// What the screen keeps for the whole process: the gateway's number, and the timers and
// recognisers of the failure state (`timer` is never scheduled; it only ever gets cleared).
std::optional<std::string> g_spno;
fnd::TimerRef g_timer;
fnd::TimerRef g_timerOfGesture;
std::shared_ptr<ui::TapGestureRecognizer> g_cancelBoxGestureOfMainArea;
std::shared_ptr<ui::TapGestureRecognizer> g_cancelBoxGestureOfNaviBar;
// Counts the answers to checkRegisterStatus(); state 2 of processWithState() sets it back to zero.
std::int32_t g_count = 0;

// Invalidates before letting go, since a run loop may hold the timer too and would go on firing
// it. A null timer is accepted.
void clearTimer(fnd::TimerRef& timer) {
  if (timer) timer->invalidate();
  timer.reset();
}

std::shared_ptr<ui::Label> makeOneKeyLabel(const ui::Rect& frame, const char* text, ui::Color color) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setFont(ui::Font::system(14));
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

// Read from the user defaults at each request, so a changed address takes effect with the next
// poll. With none stored the result is empty.
std::string oneKeyInterfaceBase() {
  return fnd::UserDefaults::standard().string(ZEVO_AppDelegate::kInterfaceBaseKey).value_or("");
}

// A missing body, invalid JSON and JSON that is not an object give the same empty result, so
// callers can look up keys without checking the shape.
std::optional<fnd::Json> parsedReply(const std::optional<std::string>& body) {
  if (!body) return std::nullopt;
  auto reply = fnd::json::parse(*body);
  if (!reply || !reply->is_object()) return std::nullopt;
  return *reply;
}

}  // namespace

// Code "C" and token "T" give "1,C,1,T"; an empty token leaves the last comma in place, "1,C,1,".
std::string OneKeyUserRegisterViewController::messageBody(const std::string& code, const std::string& token) {
  return "1," + code + ",1," + token;
}

// Maps a return code to a state of processWithState(): "0" to 0, "110" to 1 and anything else to
// 3. State 2 is not a reply's; leftBarAction() uses it.
int OneKeyUserRegisterViewController::getServerMsgStateWithReturnCode(const std::string& code) {
  if (code == "0") return 0;
  if (code == "110") return 1;
  return 3;
}

// Shared by the process: it holds what the last accepted configuration answer named, or nothing if
// that answer had no number.
const std::optional<std::string>& OneKeyUserRegisterViewController::spno() {
  return g_spno;
}

void OneKeyUserRegisterViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  // These timers outlive a screen, so one left by an earlier screen is stopped before this one
  // starts.
  clearTimer(g_timer);
  clearTimer(g_timerOfGesture);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this, [weak] {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->leftBarAction();
  });
  configView();
  setNavTitle(kTitle);
  navigationItem()->setTitle(kTitle);
}

// Leaving the screen ends what it started, from the moment it begins to go: nothing it asked
// for shows up over another screen. The composer it presents covers it too, and is left alone.
void OneKeyUserRegisterViewController::viewWillDisappear(bool animated) {
  UserCenterRootViewController::viewWillDisappear(animated);
  // Closing the page also brings back the navigation bar, which would otherwise stay hidden on the
  // next screen.
  if (webviews_ && !webviews_->isHidden()) closeAgreement();
  if (phase_ == Phase::Configuring || phase_ == Phase::Waiting) {
    ZEVOAlertView::hideAllHudViewInview(view(), false);
    becomeIdle();
  }
}

// Builds a label that acts as a link. Interaction is switched on so that it takes taps, and the
// handler is a member function called on the screen if it still exists.
std::shared_ptr<ui::Label> OneKeyUserRegisterViewController::makeLink(const ui::Rect& frame, const char* text,
                                                                     void (OneKeyScreen::*action)()) {
  auto link = makeOneKeyLabel(frame, text, kOneKeyLinkColor);
  link->setUserInteractionEnabled(true);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  link->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak, action](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) ((*self).*action)();
  }));
  view()->addSubview(link);
  return link;
}

// Positions follow from the button and the check box. On a view 320 points wide the button is at
// (30, 30) and 260 wide, the box at (30, 100), the agreement text at (55, 90) and its link at x =
// 20 + 120 + 30 = 170. The hint is at (30, 120), its text at (65, 116) and the other link at (236,
// 116). Moving the button moves the rows below it.
void OneKeyUserRegisterViewController::configView() {
  const ui::Rect b = view()->bounds();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();

  registerButton_ = std::make_shared<ui::Button>(ui::Rect{30, 30, b.size.width - 60, 50});
  registerButton_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  registerButton_->setBackgroundColor(kOneKeyRed);
  registerButton_->setTitle(kRegisterTitle);
  registerButton_->setTitleColor(ui::Color::white());
  registerButton_->titleLabel()->setFont(ui::Font::boldSystem(15));
  registerButton_->showsTouchWhenHighlighted = true;
  registerButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->oneKeyRegister();
  });
  view()->addSubview(registerButton_);

  const ui::Rect button = registerButton_->frame();
  checkBox_ = std::make_shared<ui::Button>(ui::Rect{button.origin.x, button.origin.y + 70, 20, 20});
  // The selected state and the picture are set separately and must agree from the start;
  // modifyCheckBox() switches both together.
  checkBox_->setSelected(true);
  checkBox_->setBackgroundColor(ui::Color::clear());
  checkBox_->setImage(ui::Image::named(kOneKeyBoxOn));
  checkBox_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->modifyCheckBox();
  });
  view()->addSubview(checkBox_);

  const ui::Rect box = checkBox_->frame();
  auto agree = makeOneKeyLabel({box.size.width + 35, box.origin.y - 10, 120, 40}, kAgreeText, ui::Color::black());
  view()->addSubview(agree);
  protocolLink_ = makeLink({box.size.width + agree->frame().size.width + 30, box.origin.y - 10, 80, 40},
                           kProtocolLink, &OneKeyScreen::showUserProtocol);

  auto hint = makeOneKeyLabel({30, box.origin.y + 20, 30, 30}, kHintTitle, kOneKeyRed);
  view()->addSubview(hint);
  const ui::Rect hintFrame = hint->frame();
  auto hintText =
      makeOneKeyLabel({hintFrame.size.width + 35, hintFrame.origin.y - 4, 173, 40}, kHintText, kOneKeyHintColor);
  view()->addSubview(hintText);
  otherLink_ = makeLink({30 + 173 + 33, hintFrame.origin.y - 4, 80, 40}, kOtherLink, &OneKeyScreen::tryOtherRegisterWay);

  // Added last so that it lies over the other controls when shown. It starts hidden and resizes
  // with the view.
  webviews_ = ui::make<WebView>(ui::Rect{b.origin.x, b.origin.y - 20, b.size.width, b.size.height});
  webviews_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  webviews_->setHidden(true);
  webviews_->backBTBlock = [weak] {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->closeAgreement();
  };
  view()->addSubview(webviews_);
}

// The agreement box is the user's to tick; the registration does not read it.
void OneKeyUserRegisterViewController::oneKeyRegister() {
  // A tap while a configuration request, the composer or a wait is under way is ignored, so one
  // registration runs at a time.
  if (phase_ != Phase::Idle) return;
  clearTimer(g_timer);
  clearTimer(g_timerOfGesture);
  phase_ = Phase::Configuring;
  // The reply carries the number it was asked under. If this is 5 and the user leaves,
  // becomeIdle() makes attempt_ 6 and the reply is dropped.
  const std::uint64_t attempt = ++attempt_;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto answered = [weak, attempt](const std::optional<std::string>& body, const std::optional<ServiceError>&) {
    auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock());
    if (!self || self->attempt_ != attempt || self->phase_ != Phase::Configuring) return;
    // The old number goes first, so a failed or incomplete answer does not send the message to an
    // earlier gateway. The composer opens either way, then without a recipient.
    g_spno.reset();
    if (auto reply = parsedReply(body))
      if (const fnd::Json* info = fnd::json::object(*reply, "info")) g_spno = fnd::json::string(*info, "spno");
    self->showSMSPicker();
  };
  const std::string base = OneKeyRegisterSettings::current().apiBase();
  // With no usable host the answer is given at once with no body, and the flow goes on to the
  // composer just as after a failed request.
  if (base.empty()) {
    ZEVO_API_Log::error("onekey", "the configured API host is neither https nor this device: no gateway asked");
    answered(std::nullopt, std::nullopt);
    return;
  }
  ZEVO_API::requsetWithFinishBlock(answered, base + kConfigPath, {});
}

// Both refusals must return to Idle, or the button would stay dead. A missing delegate or token
// leaves the last field of the message empty.
void OneKeyUserRegisterViewController::showSMSPicker() {
  if (!outside::MessageComposer::isAvailable()) {
    ZEVOAlertView::showZVHudWithBody(kNoComposerText, 5, 1.0);
    becomeIdle();
  } else if (!outside::MessageComposer::canSendText()) {
    ZEVOAlertView::showZVHudWithBody(kNoSmsText, 5, 1.0);
    becomeIdle();
  } else {
    auto delegate = ZEVO_AppDelegate::sharedDelegate();
    const std::optional<std::string> token = delegate ? delegate->token() : std::nullopt;
    displaySMS(messageBody(OneKeyRegisterSettings::current().smsCode, token.value_or("")));
  }
}

void OneKeyUserRegisterViewController::displaySMS(const std::string& body) {
  auto composer = ui::make<outside::MessageComposer>();
  // The composer reports its result to this screen through the delegate interface, which ends in
  // messageComposeViewController().
  composer->setMessageComposeDelegate(std::dynamic_pointer_cast<outside::MessageComposer::Delegate>(shared_from_this()));
  composer->setBarTintColor(ui::Color::rgba(1, 1, 0));
  composer->setBody(body);
  composer->setRecipients(g_spno ? std::vector<std::string>{*g_spno} : std::vector<std::string>{});
  // Set before presenting: the composer covers this screen, and with the phase still Configuring
  // viewWillDisappear() would treat that as leaving.
  phase_ = Phase::Composing;
  presentViewController(composer, true);
}

// Only a message that went out is waited for; a cancelled one or one that failed leaves the
// screen as it was before the button.
void OneKeyUserRegisterViewController::messageComposeViewController(outside::MessageComposer&,
                                                                    outside::MessageComposer::Result result) {
  using Result = outside::MessageComposer::Result;
  switch (result) {
    case Result::Failed:
      ZEVOAlertView::showZVHudWithBody(kSendFailedText, 5, 1.0);
      becomeIdle();
      break;
    case Result::Sent:
      ZEVOAlertView::showZVHudWithBody(kWaitText, view(), 0);
      waitServerResponseAndProcess();
      break;
    case Result::Cancelled:
      ZEVOAlertView::hideAllHudViewWithAnimated(true);
      becomeIdle();
      break;
  }
  // The composer goes away after any result, once the phase is settled.
  dismissViewController(true);
}

// Starts the polling with a fresh attempt number. The timer repeats, so the first question goes
// out one interval after the message was sent, not at once.
void OneKeyUserRegisterViewController::waitServerResponseAndProcess() {
  phase_ = Phase::Waiting;
  time_ = 0;
  ++attempt_;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  requestTimer_ = fnd::RunLoop::main().schedule(kPollInterval, true, [weak] {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->timerSel();
  });
  // HUDs over the window stop taking touches and so do not block what lies under them. The
  // screen's own view ignores touches too, until becomeIdle() turns them on again.
  if (auto window = getWindow())
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(window)) hud->setUserInteractionEnabled(false);
  view()->setUserInteractionEnabled(false);
}

// Adds 2 per firing: at 2, 4, 6, 8 and 10 it asks the service, and the sixth firing reaches 12 and
// gives up. A wait therefore makes at most five requests.
void OneKeyUserRegisterViewController::timerSel() {
  time_ += 2;
  if (time_ < 11) {
    checkOneKeyRegister();
  } else {
    stopWaiting();
    // Waiting HUDs are taken down before the time-out text is shown, as the same calls would
    // remove that text as well.
    ZEVOAlertView::hideAllHudViewInview(view(), true);
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
    ZEVOAlertView::showZVHudWithBody(kTimeOutText, 5, 2.0);
    becomeIdle();
  }
}

// The polls of one wait share its number and may overlap. The first deciding reply changes
// attempt_, so the others have no effect.
void OneKeyUserRegisterViewController::checkOneKeyRegister() {
  const std::uint64_t attempt = attempt_;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  ZEVO_API::requsetWithFinishBlock(
      [weak, attempt](const std::optional<std::string>& body, const std::optional<ServiceError>&) {
        if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->pollReplied(attempt, body);
      },
      oneKeyInterfaceBase() + kPollGroup, {});
}

// A reply to a wait that is over (timed out, decided, or left) is dropped.
void OneKeyUserRegisterViewController::pollReplied(std::uint64_t attempt, const std::optional<std::string>& body) {
  if (attempt != attempt_ || phase_ != Phase::Waiting) return;
  auto reply = parsedReply(body);
  // A reply without a code, or with one not handled below, decides nothing: the timer keeps asking
  // until the time-out.
  if (!reply || !fnd::json::has(*reply, "code")) return;
  // An empty optional equals neither number, so a code that cannot be read also leaves the wait
  // running.
  const std::optional<long long> code = ServiceResponse::codeOf(*reply);
  if (code == 0) {
    ZEVOAlertView::hideAllHudViewInview(view(), true);
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
    stopWaiting();
    // Idle before the next screen is pushed, so viewWillDisappear() finds no wait to end.
    becomeIdle();
    processWithState(0);
  } else if (code == kAccountExistsCode) {
    ZEVOAlertView::hideAllHudViewInview(view(), true);
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
    stopWaiting();
    becomeIdle();
    ZEVOAlertView::showZVHudWithBody(kAccountExistsText, 5, 2.0);
    // An existing account ends the registration and goes back one screen, without animation.
    if (auto navigation = navigationController()) navigation->popViewController(false);
  }
}

// Stops the timer and raises attempt_, because polls already sent cannot be called back; their
// replies then no longer match.
void OneKeyUserRegisterViewController::stopWaiting() {
  clearTimer(requestTimer_);
  time_ = 0;
  ++attempt_;
}

// The common way back to Idle. A wait is stopped, and a configuration request is outdated by
// raising attempt_: the phase alone would not do, since a later tap makes it Configuring again.
// Touches come back in each case.
void OneKeyUserRegisterViewController::becomeIdle() {
  if (phase_ == Phase::Waiting) stopWaiting();
  if (phase_ == Phase::Configuring) ++attempt_;
  phase_ = Phase::Idle;
  view()->setUserInteractionEnabled(true);
}

// Removes the HUDs, then acts on the state: 0 registered, 1 duplicate, 2 back pressed while the
// timer runs, 3 failed. Another value does no more than remove the HUDs.
void OneKeyUserRegisterViewController::processWithState(int state) {
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  switch (state) {
    case 0:
      processSuccessRegistAffairs();
      break;
    case 1:
      processDuplicateRegistAffairs();
      break;
    case 2:
      clearTimer(g_timer);
      g_count = 0;
      view()->setUserInteractionEnabled(true);
      break;
    case 3:
      view()->setUserInteractionEnabled(true);
      ZEVOAlertView::showZVHudWithBody(kFailedText, 5, 3.0);
      // The failure HUD must let touches through, or the recognisers added next would not get the
      // tap that removes it.
      if (auto window = getWindow())
        for (const auto& hud : ui::ProgressHUD::allHUDsForView(window)) hud->setUserInteractionEnabled(false);
      processTimeOutAffairs();
      break;
    default:
      break;
  }
}

void OneKeyUserRegisterViewController::processSuccessRegistAffairs() {
  ZEVOAlertView::showZVHudWithBody(kRegisteredText, 5, 2.0);
  if (auto navigation = navigationController())
    navigation->pushViewController(ui::make<InitialPasswordViewController>(), true);
}

void OneKeyUserRegisterViewController::processDuplicateRegistAffairs() {
  ZEVOAlertView::showZVHudWithBody(kDuplicateText, 5, 2.0);
  // The log-in screen is made by its class name; if the registry gives none, or there is no
  // navigation, the text is shown and nothing is pushed.
  auto login = ui::ClassRegistry::makeController(LoginViewController::kClassName);
  if (auto navigation = navigationController(); navigation && login) navigation->pushViewController(login, true);
}

// For three seconds a tap on the screen or on its navigation bar takes the failure away.
void OneKeyUserRegisterViewController::processTimeOutAffairs() {
  // Recognisers of an earlier failure are detached first. Overwriting the shared pointers would
  // leave them attached with nothing left to remove them by.
  removeGesture();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto cancel = [weak](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->cancelBox();
  };
  g_cancelBoxGestureOfMainArea = std::make_shared<ui::TapGestureRecognizer>(cancel);
  g_cancelBoxGestureOfNaviBar = std::make_shared<ui::TapGestureRecognizer>(cancel);
  view()->addGestureRecognizer(g_cancelBoxGestureOfMainArea);
  if (auto navigation = navigationController())
    navigation->navigationBar()->addGestureRecognizer(g_cancelBoxGestureOfNaviBar);
  // Fires once and ends the tap handling after three seconds. Common mode lets it fire while the
  // user scrolls, too.
  g_timerOfGesture = fnd::RunLoop::main().schedule(
      3.0, false,
      [weak] {
        if (auto self = std::static_pointer_cast<OneKeyScreen>(weak.lock())) self->removeGesture();
      },
      fnd::TimerMode::Common);
}

// A tap ends the failure early: the text goes at once and the recognisers with it.
void OneKeyUserRegisterViewController::cancelBox() {
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  removeGesture();
}

// Detaches what is there and clears the pointers even without a navigation controller, so calling
// it with nothing set, as before the first failure, is allowed.
void OneKeyUserRegisterViewController::removeGesture() {
  g_timerOfGesture.reset();
  if (g_cancelBoxGestureOfMainArea) view()->removeGestureRecognizer(g_cancelBoxGestureOfMainArea.get());
  if (g_cancelBoxGestureOfNaviBar)
    if (auto navigation = navigationController())
      navigation->navigationBar()->removeGestureRecognizer(g_cancelBoxGestureOfNaviBar.get());
  g_cancelBoxGestureOfMainArea.reset();
  g_cancelBoxGestureOfNaviBar.reset();
  clearTimer(g_timer);
}

// Asks the same address as the poll but counts the answer whatever it says. The callback holds
// nothing of the screen.
void OneKeyUserRegisterViewController::checkRegisterStatus() {
  ZEVO_API::requsetWithFinishBlock([](const std::optional<std::string>&, const std::optional<ServiceError>&) { ++g_count; },
                                   oneKeyInterfaceBase() + kPollGroup, {});
}

void OneKeyUserRegisterViewController::modifyCheckBox() {
  // The picture is chosen from the state before the switch: a selected box gets the empty circle,
  // then becomes unselected.
  const bool selected = checkBox_->isSelected();
  checkBox_->setImage(ui::Image::named(selected ? kOneKeyBoxOff : kOneKeyBoxOn));
  checkBox_->setSelected(!selected);
}

// The agreement page over the whole screen, without the navigation bar, until its close button.
void OneKeyUserRegisterViewController::showUserProtocol() {
  webviews_->setHidden(false);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// Called by the page's close button and by viewWillDisappear(). It undoes both steps of
// showUserProtocol().
void OneKeyUserRegisterViewController::closeAgreement() {
  webviews_->setHidden(true);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

// Opens the other registration screen over this one; a missing screen or navigation leaves
// everything as it is.
void OneKeyUserRegisterViewController::tryOtherRegisterWay() {
  auto screen = ui::ClassRegistry::makeController(UserRegisterViewController::kClassName);
  if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}

void OneKeyUserRegisterViewController::leftBarAction() {
  if (g_timer && g_timer->isValid()) {
    processWithState(2);
    return;
  }
  view()->endEditing(true);
  // Popping the screen brings on viewWillDisappear(), which ends a configuration request or a wait
  // still running.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Falls back to the first window when none is key, and gives null when the application has no
// windows; callers test for that.
std::shared_ptr<ui::Window> OneKeyUserRegisterViewController::getWindow() const {
  auto& app = ui::Application::shared();
  if (auto key = app.keyWindow()) return key;
  auto all = app.windows();
  return all.empty() ? nullptr : all.front();
}
