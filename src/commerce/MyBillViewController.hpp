#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"

// "我的账单": the recharge records and the trade records in two tabs. There is no request for
// real records yet: each tab lists three sample bills.
class MyBillViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "MyBillViewController";
  static constexpr const char* kTitle = "我的账单";
  static constexpr const char* kTradesTitle = "交易记录";
  static constexpr const char* kRechargeTab = "充值记录";
  static constexpr const char* kTradeTab = "交易记录";
  static constexpr const char* kCellIdentifier = "MyBillTableViewCell";
  static constexpr int kRechargeMark = 1;
  static constexpr int kTradeMark = 2;
  static constexpr int kRows = 3;
  static constexpr double kRowHeight = 80;

  void viewDidLoad() override;
  void btnClick(int tag);

  int mark() const { return mark_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // The tab buttons, recharge records first.
  const std::vector<std::shared_ptr<ui::Button>>& tabs() const { return tabs_; }

  int numberOfRowsInSection(ui::TableView&, int) override { return kRows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }

 private:
  int mark_ = kRechargeMark;
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::shared_ptr<ui::Button>> tabs_;
};
