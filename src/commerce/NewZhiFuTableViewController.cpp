#include "src/commerce/NewZhiFuTableViewController.hpp"

#include <cstdio>

#include "platform/ui/ClassRegistry.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

ui::ViewControllerRef NewZhiFuTableViewController::zhiFuViewController() {
  return ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName);
}

void NewZhiFuTableViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  view()->setBackgroundColor(ui::Color::rgba(230 / 255.0, 230 / 255.0, 238 / 255.0));
  const double w = view()->bounds().size.width;
  auto label = [&](double y, const ui::Font& font) {
    auto l = std::make_shared<ui::Label>(ui::Rect{16, y, w - 32, 24});
    l->setFont(font);
    l->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    view()->addSubview(l);
    return l;
  };
  orderLabel = label(30, ui::Font::system(15));
  amountLabel = label(62, ui::Font::boldSystem(16));
  const auto order = myModel_ ? myModel_->shoopingModel : nullptr;
  orderLabel->setText("订单号 : " + (order ? order->orderNo : std::string()));
  char amount[64];
  std::snprintf(amount, sizeof amount, "应付金额 : ￥%.2f", order ? order->amount / 100.0 : 0.0);
  amountLabel->setText(amount);
}
