/*
 * Shows a form for a card's number and password and sends them for activation. layOut builds the
 * views in code; the button runs jihuoButton, which checks the fields, puts up a spinner and
 * starts a KaJiHuoModel request. The reply ends in activated or refused, and both take the spinner
 * down before anything else. The request's callbacks hold the screen weakly, so a reply that comes
 * after it is gone changes nothing here.
 */
#include "src/commerce/KaJiHuoViewController.hpp"

#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/commerce/KaJiHuoModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

namespace {

constexpr int kCardTextMode = 5;
constexpr int kCardSpinnerMode = 0;
const ui::Color kCardFieldGround = ui::Color::white();

std::shared_ptr<ui::TextField> cardField(const ui::Rect& frame, const char* placeholder) {
  auto f = std::make_shared<ui::TextField>(frame);
  f->setPlaceholder(placeholder);
  f->setFont(ui::Font::system(16));
  f->borderStyle = ui::TextField::BorderStyle::None;
  f->clearButtonMode = ui::TextField::ClearButtonMode::WhileEditing;
  f->setBackgroundColor(kCardFieldGround);
  f->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  return f;
}

}  // namespace

void KaJiHuoViewController::viewDidLoad() {
  // The screen lays out all of its content itself: no base view under it.
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  setTitle(kTitle);
  layOut();
}

void KaJiHuoViewController::layOut() {
  view()->setBackgroundColor(ui::Color::fromWhite(0.94));
  const double width = view()->bounds().width();
  kajihuoShuoming_ = std::make_shared<ui::Label>(ui::Rect{15, 14, width - 30, 40});
  kajihuoShuoming_->setText(kExplanation);
  kajihuoShuoming_->setFont(ui::Font::system(13));
  kajihuoShuoming_->setTextColor(ui::Color::darkGray());
  kajihuoShuoming_->setBackgroundColor(ui::Color::clear());
  kajihuoShuoming_->setNumberOfLines(0);
  kajihuoShuoming_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(kajihuoShuoming_);

  // Adds a white strip 46 high with its title and returns it, so that the caller can place a field
  // in the strip's own coordinates.
  auto row = [&](double y, const char* title) {
    auto ground = std::make_shared<ui::View>(ui::Rect{0, y, width, 46});
    ground->setBackgroundColor(kCardFieldGround);
    ground->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    auto label = std::make_shared<ui::Label>(ui::Rect{15, 0, 56, 46});
    label->setText(title);
    label->setFont(ui::Font::system(16));
    label->setBackgroundColor(ui::Color::clear());
    ground->addSubview(label);
    view()->addSubview(ground);
    return ground;
  };
  auto numberRow = row(64, "卡号：");
  // The field runs from 72 to width - 15: on a screen 320 wide, 233 wide and ending at 305. That
  // leaves the same margin of 15 as the title has on the left.
  kajihuoTextField_ = cardField({72, 0, width - 87, 46}, kNumberPlaceholder);
  kajihuoTextField_->keyboardType = ui::KeyboardType::ASCIICapable;
  numberRow->addSubview(kajihuoTextField_);
  // The first strip ends at 64 + 46 = 110, so starting at 111 leaves a line of the grey background
  // between the two as a divider.
  auto passwordRow = row(111, "密码：");
  mimaTextField_ = cardField({72, 0, width - 87, 46}, kPasswordPlaceholder);
  mimaTextField_->setSecureTextEntry(true);
  passwordRow->addSubview(mimaTextField_);

  activateButton_ = std::make_shared<ui::Button>(ui::Rect{15, 180, width - 30, 44});
  activateButton_->setTitle(kActivateTitle);
  activateButton_->setTitleColor(ui::Color::white());
  activateButton_->titleLabel()->setFont(ui::Font::boldSystem(17));
  activateButton_->setBackgroundColor(ui::Color::rgba(0.86, 0.16, 0.16, 1));
  activateButton_->layer().cornerRadius = 5;
  activateButton_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  // The view tree keeps both the button's and the tap's handler, so a strong pointer to the screen
  // in either would keep the screen alive through its own views.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  activateButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<KaJiHuoViewController>(weak.lock())) self->jihuoButton();
  });
  view()->addSubview(activateButton_);

  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->view()->endEditing(true);
  });
  // Without this, the tap that closes the keyboard could also cancel the touch on the activation
  // button or a field beneath it.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

void KaJiHuoViewController::jihuoButton() {
  const std::string number = kajihuoTextField_->text();
  const std::string password = mimaTextField_->text();
  // Only emptiness is tested. A field holding a single space passes and is sent as typed.
  if (number.empty() || password.empty()) {
    ZEVOAlertView::showZVHudWithBody(kEmptyText, kCardTextMode, kMessageSeconds);
    return;
  }
  view()->endEditing(true);
  // The local pointer ends with this method; the model lives on because its request's callbacks
  // hold it.
  auto model = std::make_shared<KaJiHuoModel>();
  model->setCarNum(number);
  model->setCarPass(password);
  // The spinner goes up before the request starts. If a reply were delivered at once, the hide in
  // activated or refused would otherwise run first and the spinner would stay.
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kCardSpinnerMode);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  model->requestData(
      [weak](const std::any&) {
        if (auto self = std::static_pointer_cast<KaJiHuoViewController>(weak.lock())) self->activated();
      },
      [weak](const std::optional<ServiceError>& error) {
        if (auto self = std::static_pointer_cast<KaJiHuoViewController>(weak.lock())) self->refused(error);
      });
}

// The spinner sits on this screen's view, so it is removed while the screen is still in place. The
// success text follows, and leftBarAction comes last.
void KaJiHuoViewController::activated() {
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  ZEVOAlertView::showZVHudWithBody(kDoneText, kCardTextMode, kDoneSeconds);
  leftBarAction();
}

// Any failure empties both fields and puts the cursor back in the number field, which reopens the
// keyboard that jihuoButton closed. The user has to type both values again, even after a mere
// connection failure. With no error object the fields are still cleared, but no message appears.
void KaJiHuoViewController::refused(const std::optional<ServiceError>& error) {
  ZEVOAlertView::hideAllHudViewInview(view(), false);
  // A new log-in or a purchase is asked for by the screens that answer those notifications.
  if (error && !DataCenter::isAnsweredByNotification(error))
    ZEVOAlertView::showZVHudWithBody(error->localizedDescription, kCardTextMode, kMessageSeconds);
  kajihuoTextField_->setText("");
  mimaTextField_->setText("");
  kajihuoTextField_->becomeFirstResponder();
}
