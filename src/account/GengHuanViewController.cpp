/*
 * Lays out a phone and code form under two guidance lines and reacts to its two buttons. Both
 * buttons share btnClick, which tells them apart by tag, and mark_ records whether the guidance
 * has already changed. A touch that ends on the ground view takes the focus from both fields.
 */
#include "src/account/GengHuanViewController.hpp"

#include "src/account/WalletForm.hpp"
#include "src/account/WalletTouchView.hpp"

void GengHuanViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::fromWhite(0.886));
  setTitle(kTitle);
  createUI();
}

void GengHuanViewController::createUI() {
  // btnClick changes the guidance only while this is 1; with the initial 0 it never would.
  mark_ = 1;
  // The controller's view holds the ground and the buttons, so handlers with a strong pointer
  // would keep the controller alive.
  std::weak_ptr<GengHuanViewController> weak = std::static_pointer_cast<GengHuanViewController>(shared_from_this());
  auto ground = std::make_shared<WalletTouchView>(view()->bounds());
  ground->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  ground->onTouchesEnded = [weak] {
    if (auto self = weak.lock()) self->touchesEnded();
  };
  view()->addSubview(ground);
  const double width = view()->bounds().width();
  auto guide = [&](double y, const char* text) {
    auto line = std::make_shared<ui::Label>(ui::Rect{30, y, width - 60, 20});
    line->setText(text);
    line->setTextAlignment(ui::TextAlignment::Center);
    line->setTextColor(ui::Color::gray());
    line->setFont(ui::Font::system(15));
    ground->addSubview(line);
    return line;
  };
  label_ = guide(20, kFirstGuide);
  blabel_ = guide(40, kSecondGuide);
  auto action = [weak](ui::Button& button) {
    if (auto self = weak.lock()) self->btnClick(button);
  };
  auto form = wallet_form::phoneCodePanel({10, 80, width - 20, 100}, ui::KeyboardType::NumberPad, action);
  tf1_ = form.phone;
  tf2_ = form.code;
  ground->addSubview(form.panel);
  ground->addSubview(
      wallet_form::wideButton({10, 200, width - 20, 45}, "buy_btn", kSubmitTitle, wallet_form::kSubmitButtonTag, action));
}

void GengHuanViewController::btnClick(ui::Button& button) {
  // Runs for the first press of either button, then mark_ = 2 shuts it off. The focus set here is
  // provisional, as the tag test below decides where it ends.
  if (mark_ == 1) {
    label_->setText(kChangedGuide);
    blabel_->setText(kCurrentNumber + wallet_form::maskedOwnNumber());
    tf1_->becomeFirstResponder();
    mark_ = 2;
  }
  if (button.tag() == wallet_form::kCodeButtonTag) {
    tf2_->becomeFirstResponder();
  } else {
    tf1_->becomeFirstResponder();
    tf1_->setText("");
    tf2_->setText("");
  }
}

void GengHuanViewController::touchesEnded() {
  // Which field has the focus is not tracked, so both give it up.
  tf1_->resignFirstResponder();
  tf2_->resignFirstResponder();
}
