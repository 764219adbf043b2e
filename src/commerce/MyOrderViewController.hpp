#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Button.hpp"
#include "src/commerce/MyOrderDataSource.hpp"
#include "src/commerce/MyOrderDelegate.hpp"
#include "src/commerce/MyOrderModel.hpp"
#include "src/shell/ZEVO_RefreshViewController.hpp"

// "我的包月": the monthly packages the user subscribed to, as the service lists them, and
// "恢复购买", which restores the purchases made through the phone's store; the first receipt of a
// restore reloads the list.
class MyOrderViewController : public ZEVO_RefreshViewController {
 public:
  static constexpr const char* kClassName = "MyOrderViewController";
  static constexpr const char* kTitle = "我的包月";
  static constexpr const char* kRestoreTitle = "恢复购买";
  static constexpr const char* kRestoreKey = "RStore";
  static constexpr const char* kCellIdentifier = "TheaterIndentifier";

  void viewDidLoad() override;
  void loadData() override;
  void reloadTableViewDataSource() override;

  // The "恢复购买" button.
  void restore();
  // A store receipt arrived.
  void purchaseGotRecipts(const fnd::Notification& notification);
  void leftBarAction() override;
  void rightBarAction() {}
  // Makes the store observe its payment queue.
  void RequestProductData();

  const std::shared_ptr<MyOrderModel>& OrderModel() const { return orderModel_; }
  const std::shared_ptr<MyOrderDataSource>& OrderDatasource() const { return orderDatasource_; }
  bool restoreBL() const { return restoreBL_; }
  const std::shared_ptr<ui::Button>& restoreButton() const { return restoreButton_; }
  // Never set: the screen lists through the base screen's delegate and table.
  std::shared_ptr<MyOrderDelegate> OrderDelegate;
  std::shared_ptr<ui::TableView> OrderView;

 private:
  // A page arrived: a reload shows it alone, a further page adds to the list.
  void showPage(const MyOrderModel::Subscriptions& page);
  void pageFailed();

  std::shared_ptr<MyOrderModel> orderModel_;
  std::shared_ptr<MyOrderDataSource> orderDatasource_;
  std::shared_ptr<ui::Button> restoreButton_;
  bool restoreBL_ = false;
  fnd::ObserverBag observers_;
};
