/*
 * Declares a tabbed container screen whose child pages share one content area, with the chosen
 * index, the attached page and the list of pages kept as separate state.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "src/commerce/AllOrderViewController.hpp"
#include "src/shell/BPBaseViewController.hpp"

// "我的订单": a strip of four state tabs over the order page of the chosen tab.
class MyOrderContainterViewController : public BPBaseViewController {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "MyOrderContainterViewController";
  static constexpr const char* kTitle = "我的订单";
  // Tabs carry this plus their index, 150 to 153. Other views in the strip must stay off these
  // tags, since the previous tab is looked up by tag.
  static constexpr int kFirstTabTag = 150;
  static constexpr double kStripHeight = 48;
  static std::optional<std::string> storyboardName() { return kStoryboard; }

  void viewDidLoad() override;

  void addHeaderSubView();
  void buttonClick(ui::Button& button);
  void changeViewController(int index);
  void addSubViewController(const std::shared_ptr<AllOrderViewController>& page);
  void removeSubViewController(const std::shared_ptr<AllOrderViewController>& page);

  const std::vector<std::shared_ptr<AllOrderViewController>>& arrViewControllers() const {
    return arrViewControllers_;
  }
  const std::shared_ptr<AllOrderViewController>& currentVc() const { return currentVc_; }
  int selectIndex() const { return selectIndex_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }

 private:
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::View> bottomView_;
  // Changed by buttonClick, not by changeViewController, so a direct call of the latter leaves the
  // tab selection as it is.
  int selectIndex_ = 0;
  // Null until the first page is attached.
  std::shared_ptr<AllOrderViewController> currentVc_;
  // Holds the pages that are detached as well, which keeps them alive between visits.
  std::vector<std::shared_ptr<AllOrderViewController>> arrViewControllers_;
};
