#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActionSheet.hpp"
#include "platform/ui/TableView.hpp"
#include "src/library/SystemSettingTableDataSource.hpp"
#include "src/library/SystemSettingTableDelegate.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The playback and notification settings: five switches and the preferred picture quality on
// mobile networks and on WLAN, each stored in the user defaults the moment it changes.
class SystemSettingViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "SystemSettingViewController";
  static constexpr const char* kSheetTitle = "优先所选的清晰度，若没有会自动匹配最接近的。";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kQualities[4] = {"原画", "超清", "高清", "标清"};

  void viewDidLoad() override;
  void leftBarAction() override;

  void showSheet();
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index);

  const std::shared_ptr<ui::TableView>& listView() const { return listView_; }
  const std::shared_ptr<SystemSettingTableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<SystemSettingTableDataSource>& tableDatasource() const { return tableDatasource_; }
  bool ThreeG() const { return threeG_; }
  bool WIFI() const { return wifi_; }

 private:
  std::shared_ptr<ui::TableView> listView_;
  std::shared_ptr<SystemSettingTableDelegate> tableDelegate_;
  std::shared_ptr<SystemSettingTableDataSource> tableDatasource_;
  bool threeG_ = false;
  bool wifi_ = false;
};
