/*
 * Declares the order details screen, which is its own table's data source and delegate. It is
 * created by orderInfoVc, given its order with setModelInfo, and builds its table in viewDidLoad;
 * the table callbacks then read the stored order each time they are called.
 */
#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/commerce/NewOrderModel.hpp"
#include "src/commerce/OrderScreenRows.hpp"

// "订单详情": one order's state and amount, its rows as on the list (without the buttons) and,
// for a paid or shipped order, the delivery section with the receiver.
class OrderInfoViewController : public PersonCenterBaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "OrderInfoViewController";
  static constexpr const char* kTitle = "订单详情";
  static constexpr const char* kDeliveryTitle = "物流信息";

  static ui::ViewControllerRef orderInfoVc();

  void viewDidLoad() override;

  const std::shared_ptr<NewOrderModel>& modelInfo() const { return modelInfo_; }
  // Only stores the order and does not reload the table, so set it before the screen is shown. A
  // null order is allowed and leaves the table without sections.
  void setModelInfo(std::shared_ptr<NewOrderModel> order) { modelInfo_ = std::move(order); }
  // Whether the order's state shows the delivery section.
  static bool showsDelivery(int status);

  int numberOfSectionsInTableView(ui::TableView&) override;
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int section) override;
  double heightForFooterInSection(ui::TableView&, int section) override;
  ui::ViewRef viewForHeaderInSection(ui::TableView&, int section) override;
  ui::ViewRef viewForFooterInSection(ui::TableView&, int section) override;

  // Null until viewDidLoad has run.
  const std::shared_ptr<ui::TableView>& myTableview() const { return myTableview_; }
  // Null until the table first asks for the header of section 0 with an order set.
  std::shared_ptr<ui::Label> toplabel, centerLabel, bottomLabel;

 private:
  std::shared_ptr<ui::TableView> myTableview_;
  // Shared with whoever opened the screen, not a copy: changes made to the order elsewhere appear
  // here when the table next asks.
  std::shared_ptr<NewOrderModel> modelInfo_;
  ui::ViewRef header_;
};
