/*
 * Builds a one-field form in code, sends the typed code through DHItemDownLoadModel and, on
 * success, pushes DHSureViewController. The view tree owns the field and the button, and the
 * screen reaches them through weak pointers. One flag, binding_, spans the request: it is set
 * before sending and cleared on success, on failure or when the request ends without an answer.
 * The wallet passed in through setDH is only handed on to the next screen.
 */
#include "src/commerce/DHInfoViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/commerce/DHItemDownLoadModel.hpp"
#include "src/commerce/DHSureViewController.hpp"
#include "src/commerce/StepAnswer.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

namespace {

const ui::Color kAddCouponGrey = ui::Color::fromWhite(0.859);
constexpr const char* kBindChannel = "1";

}  // namespace

void DHInfoViewController::viewDidLoad() {
  automaticallyAdjustsScrollViewInsets = false;
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(kAddCouponGrey);
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  const double w = view()->bounds().width();
  auto panel = std::make_shared<ui::View>(ui::Rect{0, 20, w, 50});
  panel->setBackgroundColor(ui::Color::white());
  panel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(panel);
  auto field = std::make_shared<ui::TextField>(ui::Rect{15, 5, w - 30, 40});
  field->setPlaceholder(kPlaceholder);
  field->setFont(ui::Font::system(16));
  field->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  panel->addSubview(field);
  // field_ is weak, so the panel's subview list is what keeps the field alive; removing it from
  // the panel makes DH_textFiler() return null.
  field_ = field;
  auto sure = std::make_shared<ui::Button>(ui::Rect{15, 90, w - 30, 44});
  sure->setTitle(kSureTitle);
  sure->setTitleColor(ui::Color::white());
  sure->setBackgroundColor(ui::Color::rgba(0.937, 0, 0.259));
  sure->titleLabel()->setFont(ui::Font::boldSystem(17));
  sure->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  // The view holds the button and the button holds this action, so a strong capture would form a
  // cycle and the screen would never be freed.
  std::weak_ptr<DHInfoViewController> weak = std::static_pointer_cast<DHInfoViewController>(shared_from_this());
  sure->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->sureBtnCkick();
  });
  view()->addSubview(sure);
  sure_ = sure;
}

void DHInfoViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  if (auto field = DH_textFiler()) {
    field->becomeFirstResponder();
    field->textAlignment = ui::TextAlignment::Center;
  }
}

void DHInfoViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (auto field = DH_textFiler()) field->resignFirstResponder();
}

void DHInfoViewController::sureBtnCkick() {
  auto field = DH_textFiler();
  if (!field || binding_) return;
  binding_ = true;
  std::weak_ptr<DHInfoViewController> weak = std::static_pointer_cast<DHInfoViewController>(shared_from_this());
  // If neither reply block runs, this closure clears the flag; otherwise the button would stay
  // dead for the rest of the screen's life.
  auto step = StepAnswer::make([weak] {
    if (auto self = weak.lock()) self->binding_ = false;
  });
  auto model = std::make_shared<DHItemDownLoadModel>();
  model->couponCodeStr = field->text();
  model->channelNoStr = kBindChannel;
  model->bandCouponRequestData(
      [weak, step](const std::any&) {
        // The step is taken before the check for a live screen, so an answered request is marked
        // as such even when the screen has gone.
        step->take();
        auto self = weak.lock();
        if (!self) return;
        self->binding_ = false;
        auto navigation = self->navigationController();
        if (!navigation) return;
        auto sure = ui::make<DHSureViewController>();
        // The wallet travels on as a weak pointer, so the confirmation screen does not keep it
        // alive.
        sure->setDH(self->DH_);
        navigation->pushViewController(sure, true);
      },
      [weak, step](const std::optional<ServiceError>& error) {
        step->take();
        if (auto self = weak.lock()) self->binding_ = false;
        commerce_request::toast(error);
      });
}
