#pragma once

#include <memory>
#include <string>

#include "platform/ui/NavigationController.hpp"
#include "src/commerce/AllOrderViewController.hpp"
#include "src/commerce/MyOrderContainterViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace shopt {

// The shop fixture with the shop's screens registered and a navigation stack in the window
// whose root opens "我的订单" through the router, as the user centre does.
class OrderScreenFixture : public ShopFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pushes the order container (router tag 5) and waits for its first page's orders.
  std::shared_ptr<MyOrderContainterViewController> openOrders();
  std::shared_ptr<AllOrderViewController> page() const;
  // Taps "立即支付" of the page's unpaid order with one line (its second order) and answers the
  // checkout pushed for it.
  std::shared_ptr<NewZhiFuTableViewController> payNow();
  // The texts of the visible rows' labels and buttons, top to bottom.
  std::string shownText(const ui::ViewRef& in) const;
  // Move the clock on until the screen has appeared (presented or pushed), or until the
  // presenter's presented screen has gone.
  bool appeared(const ui::ViewControllerRef& screen);
  bool dismissed(const ui::ViewControllerRef& presenter);
  // Writes the screen to ZEVO_SNAPSHOT_DIR (or a temporary folder) once its pictures arrived.
  void snapshot(const std::string& name);

  std::shared_ptr<ZEVO_BaseViewController> root;
  std::shared_ptr<ui::NavigationController> stack;
  std::shared_ptr<MyOrderContainterViewController> container;
};

}  // namespace shopt
