#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableView.hpp"
#include "src/channel/ZXCustomeTableview.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"
#include "src/shell/ZEVO_RefreshViewController.hpp"

// "地址管理": the user's shipping addresses as cards, with the default badge, and the way to the
// new-address form. Managing mode (the default) opens the edit form for a tapped address;
// picking mode (selectType 1) hands the tapped address to cellBlock and goes back.
class MyAddressViewController : public ZEVO_RefreshViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ZXRefreshDelegate {
 public:
  static constexpr const char* kClassName = "MyAddressViewController";
  static constexpr const char* kTitle = "地址管理";
  static constexpr const char* kEmptyText = "暂无收货地址";
  static constexpr const char* kCellIdentifier = "MyAddressCell";
  static constexpr const char* kAddImage = "add_icon";
  static constexpr double kRowHeight = 99;
  using CellBlock = std::function<void(const std::shared_ptr<MyAddressModel>&)>;

  void viewDidLoad() override;
  // The back action of a screen opened from the side menu: the menu shows again and the
  // screen goes, as the back button takes it everywhere else.
  void leftBarAction() override;

  std::int32_t selectType = 0;
  CellBlock cellBlock;

  // Loads the list.
  void reloadDataa();
  // Ends a load on screen: the refresh animation, the pull mark, the notices.
  void endLoading();
  // Opens the new-address form (the navigation bar's add button).
  void addAddress();

  void tableViewDidRefresh(ZXCustomeTableview& table, ui::Control& control) override;
  void tableViewDidLoadingMore(ZXCustomeTableview&, ui::Control&) override {}

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::vector<std::shared_ptr<MyAddressModel>>& dataArray() const { return dataArray_; }
  const std::shared_ptr<ZXCustomeTableview>& tableView();
  bool isLoading() const { return isLoading_; }
  bool isaBool() const { return isaBool_; }
  std::int32_t requestCount() const { return requestCount_; }
  const std::shared_ptr<BPEmptyAlertLabel>& emptyLabel() const { return emptyLabel_; }

 private:
  std::vector<std::shared_ptr<MyAddressModel>> dataArray_;
  std::shared_ptr<ZXCustomeTableview> tableView_;
  std::shared_ptr<BPEmptyAlertLabel> emptyLabel_;
  bool isLoading_ = false;
  bool isaBool_ = false;
  std::int32_t requestCount_ = 0;
  // The serial of the newest load: only its answer ends the loading state.
  unsigned lastLoad_ = 0;
};
