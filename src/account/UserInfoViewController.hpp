#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/UserInfoTableDataSource.hpp"
#include "src/account/UserInfoTableDelegate.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// "个人信息": the logged-in user's avatar, nickname and account number, the ways to the
// nickname, password and avatar screens, and the log-out button.
class UserInfoViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "UserInfoViewController";
  static constexpr const char* kTitle = "个人信息";
  static constexpr const char* kLogOutTitle = "退出帐号";
  static constexpr const char* kLoggingOutText = "正在注销...";
  static constexpr const char* kLoggedOutText = "注销成功";
  static constexpr const char* kFallbackImage = "portrait.png";
  static constexpr const char* kLogOutImage = "btn_logout_pressed";
  static constexpr double kHeaderHeight = 100;
  static constexpr double kAvatarSize = 80;

  // The base initialisation, as a storyboard makes it.
  UserInfoViewController() : UserCenterRootViewController(FromNib{}) {}

  void viewDidLoad() override;
  // Reloads the list and prepares the log-out with a new model.
  void viewWillAppear(bool animated) override;
  void leftBarAction() override;

  void logout();
  void changeHeaderImage();

  const std::shared_ptr<ui::Button>& headerImage() const { return headerImage_; }
  const std::shared_ptr<ui::TableView>& infoView() const { return infoView_; }
  const std::shared_ptr<UserInfoTableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<UserInfoTableDataSource>& tableDatasource() const { return tableDatasource_; }
  const std::shared_ptr<ui::Button>& logoutButton() const { return logoutButton_; }
  std::function<void()> logoutBlock;

 private:
  void showHeaderImage();

  std::shared_ptr<ui::Button> headerImage_;
  std::shared_ptr<UserInfoTableDelegate> tableDelegate_;
  std::shared_ptr<UserInfoTableDataSource> tableDatasource_;
  std::shared_ptr<ui::TableView> infoView_;
  std::shared_ptr<ui::Button> logoutButton_;
};
