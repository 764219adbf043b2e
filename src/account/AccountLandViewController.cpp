/*
 * Lays out the wallet-opening form in code each time the screen appears and handles its taps.
 * viewWillAppear makes the container first, then createUI fills it and stores the two text fields;
 * btnClick and touchesEnded work on these, so they need an appearance to have happened. Both
 * buttons share one action and are told apart by tag.
 */
#include "src/account/AccountLandViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/account/WalletForm.hpp"

void AccountLandViewController::viewDidLoad() {
  // Set ahead of the base call so that the flag already holds while the base's viewDidLoad runs.
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  automaticallyAdjustsScrollViewInsets = false;
}

void AccountLandViewController::viewWillAppear(bool animated) {
  PersonCenterBaseViewController::viewWillAppear(animated);
  view_ = std::make_shared<WalletTouchView>(view()->bounds());
  view_->setBackgroundColor(ui::Color::fromWhite(0.89));
  view_->setTag(kContainerTag);
  view_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  // The controller owns view_, which keeps this closure; a strong capture would close an ownership
  // cycle.
  std::weak_ptr<AccountLandViewController> weak =
      std::static_pointer_cast<AccountLandViewController>(shared_from_this());
  view_->onTouchesEnded = [weak] {
    if (auto self = weak.lock()) self->touchesEnded();
  };
  view()->addSubview(view_);
  createUI();
}

void AccountLandViewController::createUI() {
  const double width = view_->bounds().width();
  auto icon = std::make_shared<ui::ImageView>(ui::Rect{(width - 110) / 2, 20, 110, 110});
  icon->setImage(ui::Image::named("wallet_icon"));
  view_->addSubview(icon);
  auto notice = std::make_shared<ui::Label>(ui::Rect{20, 140, width - 40, 50});
  notice->setText(kNotice);
  notice->setFont(ui::Font::boldSystem(17));
  notice->setTextColor(ui::Color::gray());
  notice->setNumberOfLines(0);
  view_->addSubview(notice);

  std::weak_ptr<AccountLandViewController> weak =
      std::static_pointer_cast<AccountLandViewController>(shared_from_this());
  auto action = [weak](ui::Button& button) {
    if (auto self = weak.lock()) self->btnClick(button);
  };
  auto form = wallet_form::phoneCodePanel({10, 210, width - 20, 100}, ui::KeyboardType::NumberPad, action);
  tf1_ = form.phone;
  tf2_ = form.code;
  // Weak for the same reason: the field would otherwise own itself through its own handler.
  std::weak_ptr<ui::TextField> code = tf2_;
  tf2_->shouldReturn = [code] {
    if (auto field = code.lock()) field->resignFirstResponder();
    return true;
  };
  view_->addSubview(form.panel);
  view_->addSubview(
      wallet_form::wideButton({10, 330, width - 20, 45}, "buy_btn", kBindTitle, wallet_form::kSubmitButtonTag, action));
}

void AccountLandViewController::btnClick(ui::Button& button) {
  if (button.tag() == wallet_form::kCodeButtonTag) {
    tf1_->resignFirstResponder();
    tf2_->becomeFirstResponder();
  } else {
    wallet_form::showNotOpen();
  }
}

void AccountLandViewController::touchesEnded() {
  tf1_->resignFirstResponder();
  tf2_->resignFirstResponder();
  // The container returns to the full bounds even if it was moved during editing.
  view_->setFrame(view()->bounds());
}
