/*
 * Shows the bound phone number in masked form under a picture, with a button that leads on to the
 * screen for changing it. The layout is worked out once, from the view's width at load time.
 */
#include "src/account/BangDingViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/account/GengHuanViewController.hpp"
#include "src/account/WalletForm.hpp"

void BangDingViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::fromWhite(0.886));
  setTitle(kTitle);
  createUI();
}

void BangDingViewController::createUI() {
  const double width = view()->bounds().width();
  // Centres the picture: in a view 320 wide, (320 - 110) / 2 puts it at 105.
  auto icon = std::make_shared<ui::ImageView>(ui::Rect{(width - 110) / 2, 20, 110, 110});
  icon->setImage(ui::Image::named("phone_icon@3x"));
  view()->addSubview(icon);
  // Both lines share one style and differ in frame and text; at a width of 320 they are 280 and
  // 220 wide, each centred.
  for (auto [frame, text] : {std::pair{ui::Rect{20, 135, width - 40, 20}, "亲，您的手机号" + wallet_form::maskedOwnNumber()},
                             std::pair{ui::Rect{50, 155, width - 100, 20}, std::string("已绑定")}}) {
    auto line = std::make_shared<ui::Label>(frame);
    line->setText(text);
    line->setTextAlignment(ui::TextAlignment::Center);
    line->setTextColor(ui::Color::gray());
    line->setFont(ui::Font::system(15));
    view()->addSubview(line);
  }
  // The screen's view keeps the button and the button keeps its block, so a strong pointer here
  // would keep the screen alive for good.
  std::weak_ptr<BangDingViewController> weak = std::static_pointer_cast<BangDingViewController>(shared_from_this());
  auto change = wallet_form::wideButton({10, 200, width - 20, 50}, "add_bg", kChangeTitle, 0, [weak](ui::Button& b) {
    if (auto self = weak.lock()) self->btnClick(b);
  });
  change->setTitleColor(ui::Color::gray());
  view()->addSubview(change);
}

void BangDingViewController::btnClick(ui::Button&) {
  if (auto navigation = navigationController()) navigation->pushViewController(ui::make<GengHuanViewController>(), true);
}
