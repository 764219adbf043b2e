/*
 * Lays out the payment-password recovery form from the shared wallet_form pieces once the view has
 * loaded. Both buttons report to one handler, which tells them apart by tag.
 */
#include "src/account/ZhaoHuiMiMaViewController.hpp"

#include "src/account/WalletForm.hpp"

void ZhaoHuiMiMaViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::fromWhite(0.89));
  setTitle(kTitle);
  createUI();
}

void ZhaoHuiMiMaViewController::createUI() {
  const double width = view()->bounds().width();
  // The buttons live inside this controller's view, so their action holds the controller weakly to
  // avoid a cycle of ownership.
  std::weak_ptr<ZhaoHuiMiMaViewController> weak =
      std::static_pointer_cast<ZhaoHuiMiMaViewController>(shared_from_this());
  auto action = [weak](ui::Button& button) {
    if (auto self = weak.lock()) self->btnClick(button);
  };
  auto form = wallet_form::phoneCodePanel({10, 20, width - 20, 100}, ui::KeyboardType::Default, action);
  view()->addSubview(form.panel);
  // Starts at 150, 30 points below the panel, which ends at 120.
  view()->addSubview(wallet_form::wideButton({10, 150, width - 20, 45}, "buy_btn@3x", kConfirmTitle,
                                             wallet_form::kSubmitButtonTag, action));
}

void ZhaoHuiMiMaViewController::btnClick(ui::Button& button) {
  if (button.tag() != wallet_form::kCodeButtonTag) wallet_form::showNotOpen();
}
