/*
 * Shows that a prize has been claimed: an icon and the prize's name stand above a white panel with
 * the message and the customer-service telephone. viewDidLoad fills dic_ first, then builds the
 * views and writes the texts last, because the labels take their values from dic_. The telephone
 * comes from the configuration held by DataCenter.
 */
#include "src/account/LingQuScuessViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/account/ClaimRows.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/datacenter/DataCenter.hpp"

namespace {

// Gives "" when there is no configuration or no such text in it; the telephone line then shows its
// caption alone.
std::string telephoneSetting() {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config) return {};
  return fnd::json::string(*config, LingQuScuessViewController::kTelephoneSetting).value_or("");
}

}  // namespace

void LingQuScuessViewController::viewDidLoad() {
  PersonCenterBaseViewController::viewDidLoad();
  setTitle(kTitle);
  // The days are kept as text, not as a number, because the message below reads them with
  // get<std::string>.
  dic_ = {{"shoppingName", "商品名称"}, {"days", "2"}, {"telephone", telephoneSetting()}};
  const double width = view()->bounds().width();
  view()->setBackgroundColor(HuDongViewController::listColour());

  auto icon = std::make_shared<ui::ImageView>(ui::Rect{(width - 60) / 2, 30, 60, 60});
  icon->setImage(ui::Image::named("bq_icon01"));
  icon->setContentMode(ui::ContentMode::ScaleAspectFit);
  icon->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  view()->addSubview(icon);
  shoppingName = claim_rows::label({20, 104, width - 40, 24}, 17, ui::Color::fromWhite(0.2));
  shoppingName->setTextAlignment(ui::TextAlignment::Center);
  shoppingName->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(shoppingName);

  bottomView = std::make_shared<ui::View>(ui::Rect{10, 144, width - 20, 110});
  bottomView->setBackgroundColor(ui::Color::white());
  bottomView->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(bottomView);
  // Placed relative to bottomView, which is width - 20 wide; 14 points at either side leave width
  // - 48. A 320-point screen gives a 272-point label in a 300-point panel.
  messageLabel = claim_rows::label({14, 12, width - 48, 54}, 14, ui::Color::fromWhite(0.4));
  messageLabel->setNumberOfLines(0);
  messageLabel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bottomView->addSubview(messageLabel);
  telephoneNum = claim_rows::label({14, 74, width - 48, 24}, 15, ui::Color::rgba(0.925, 0, 0.263));
  telephoneNum->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bottomView->addSubview(telephoneNum);

  shoppingName->setText("亲，恭喜您获得商品" + dic_["shoppingName"].get<std::string>());
  messageLabel->setText(dic_["days"].get<std::string>() + "天内客服电话将联系您，请保持电话畅通,感谢您对澜星传媒的支持 !");
  telephoneNum->setText("客服电话：" + dic_["telephone"].get<std::string>());
}

void LingQuScuessViewController::leftBarAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
