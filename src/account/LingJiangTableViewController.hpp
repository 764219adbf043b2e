#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"

// "领取奖品": the prize of a quiz and where it is to be delivered. No claim can be sent yet,
// so the screen offers no claim button; lingquJiangli opens the success page once a claim
// has been confirmed.
class LingJiangTableViewController : public PersonCenterBaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "LingJiangTableViewController";
  static constexpr const char* kTitle = "领取奖品";
  static constexpr const char* kNotOpenNote = "奖品领取暂未开通，请留意客服通知";

  LingJiangTableViewController();
  void viewDidLoad() override;

  // Pushes the success page.
  void lingquJiangli();
  // Back pops the screen, without the side menu.
  void leftBarAction() override;

  int numberOfRowsInSection(ui::TableView&, int) override { return 2; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  void addFootView();

  std::shared_ptr<ui::TableView> tableView_;
};
