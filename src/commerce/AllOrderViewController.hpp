#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/commerce/MyOrderManager.hpp"
#include "src/commerce/PaySuccessDelegate.hpp"
#include "src/commerce/PushFromOrderContainerView.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"

// One page of "我的订单": the orders of one view type (0 all, 1 unpaid, 4 awaiting shipment,
// 5 shipped), each drawn as a group of rows. Every appearance, and a released pull-up, asks for
// the first page of ten again.
class AllOrderViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public PullTableViewDelegate,
                               public PushFromOrderContainerView,
                               public PaySuccessDelegate {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "AllOrderViewController";
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kEmptyText = "暂无订单";
  static constexpr const char* kDoneText = "操作成功";

  static std::shared_ptr<AllOrderViewController> make(int viewOrderType);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int viewOrderType = 0;

  void requestMyOrderList();
  void pushToVc(const ui::ViewControllerRef& screen) override;
  // An order of this page was paid: its next reload keeps the checkout's message.
  void paySuccess() override;
  void refreshTableView() {}
  // Clears the loading state and hides the HUDs of the page.
  void endLoading();

  int numberOfSectionsInTableView(ui::TableView&) override;
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int) override { return 10; }
  ui::ViewRef viewForHeaderInSection(ui::TableView&, int section) override;
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void pullTableViewDidStartPullUpLoadMore(PullTableView& table) override;

  const std::shared_ptr<PullTableView>& myTableView() const { return myTableView_; }
  const std::vector<std::shared_ptr<NewOrderModel>>& orderModels() const { return orderModels_; }
  bool isaBool() const { return isaBool_; }
  const std::shared_ptr<BPEmptyAlertLabel>& emptyLabel() const { return emptyLabel_; }

 private:
  std::shared_ptr<PullTableView> myTableView_;
  std::shared_ptr<MyOrderManager> orderManager_;
  std::vector<std::shared_ptr<NewOrderModel>> orderModels_;
  bool isaBool_ = false;
  unsigned lastRequest_ = 0;  // the serial of the newest list request
  bool quietNextLoad_ = false;
  bool quietLoad_ = false;
  std::shared_ptr<BPEmptyAlertLabel> emptyLabel_;
};
