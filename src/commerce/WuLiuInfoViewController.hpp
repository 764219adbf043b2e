/*
 * Declares a screen that is its own table's data source and delegate and draws everything from one
 * shared order. The order may be absent, and the table then has no sections. The header's labels
 * are public members that the header method assigns, whereas the table and the order are reached
 * through accessors.
 */
#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/commerce/NewOrderModel.hpp"

// "物流详情": the courier, the order's rows and the timeline of its tracking entries (the
// order's wuliuInfos, newest first).
class WuLiuInfoViewController : public PersonCenterBaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "WuLiuInfoViewController";
  static constexpr const char* kTitle = "物流详情";
  static constexpr const char* kTimelineTitle = "物流信息";

  static ui::ViewControllerRef wuliuInfoVc();

  void viewDidLoad() override;

  const std::shared_ptr<NewOrderModel>& model() const { return model_; }
  // Only stores the order and does not reload the table, which shows it when it next asks for its
  // rows.
  void setModel(std::shared_ptr<NewOrderModel> order) { model_ = std::move(order); }

  int numberOfSectionsInTableView(ui::TableView&) override { return model_ ? 2 : 0; }
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int section) override { return section == 0 ? 80 : 0; }
  ui::ViewRef viewForHeaderInSection(ui::TableView&, int section) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // Null until the table has asked for the header of section 0 with an order set.
  std::shared_ptr<ui::Label> toplabel, centerLabel, bottomLabel;

 private:
  // Created in viewDidLoad, so it is null before the view has loaded.
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<NewOrderModel> model_;
};
