#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/HuDongDelegate.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"

class HuDongModel;
class BPTabSegmentControl;

// "我的互动记录": the user's bids in the live-show auctions with their results. Pushed as a
// screen of its own (display type 0), or a page of a live programme's detail screen (type 1).
// Every appearance loads the records anew; only a successful load replaces the rows.
class HuDongViewController : public PersonCenterBaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public HuDongDelegate {
 public:
  static constexpr const char* kClassName = "HuDongViewController";
  static constexpr const char* kCellIdentifier = "HuDongCell";
  static constexpr const char* kEmptyText = "暂无互动记录";
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kPageTitle = "我的抢拍记录";
  static constexpr double kWonRowHeight = 150;
  static constexpr double kRowHeight = 110;
  static ui::Color listColour() { return ui::Color::rgba(230 / 255.0, 230 / 255.0, 238 / 255.0); }
  static ui::Color headerColour() { return ui::Color::rgba(224 / 255.0, 223 / 255.0, 234 / 255.0); }

  // The records request belongs to the live side, which links above this library: it hands
  // its maker in when its screens are registered. Without one a load fails.
  using ManageModelMaker = std::function<std::shared_ptr<TWModel>()>;
  static void setManageModelMaker(ManageModelMaker maker);

  // A screen of that display type.
  static std::shared_ptr<HuDongViewController> myHuDongRecordControll(int type);
  // On a key window wider than 320 points the back action shows the side menu first.
  HuDongViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The records become the rows, and the list is reloaded.
  void refreshTable(std::vector<std::shared_ptr<HuDongModel>> records);
  // The order list: pushed for display type 0, presented in a navigation stack of its own
  // for type 1.
  void viewOrderList(ui::Button& button);
  // A quiz record's button opens the prize claim.
  bool respondsToHudongModel() const override { return true; }
  void hudongModel(const std::shared_ptr<HuDongModel>& model) override;
  void changeBool() { isaBool_ = false; }
  // Takes every HUD off the window and the screen.
  void endLoading();

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int) override { return 0; }
  double heightForFooterInSection(ui::TableView&, int) override { return 0; }

  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  bool isaBool() const { return isaBool_; }
  const std::vector<std::shared_ptr<HuDongModel>>& dataSource() const { return dataSource_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<BPEmptyAlertLabel>& emptyLabel() const { return emptyLabel_; }
  const std::shared_ptr<BPTabSegmentControl>& segmentControl() const { return segment_; }

 private:
  std::shared_ptr<ui::TableView> myTableView_;
  std::vector<std::shared_ptr<HuDongModel>> dataSource_;
  std::shared_ptr<TWModel> manageModel_;
  std::shared_ptr<BPEmptyAlertLabel> emptyLabel_;
  std::shared_ptr<BPTabSegmentControl> segment_;
  bool isaBool_ = false;
  int type_ = 0;
};
