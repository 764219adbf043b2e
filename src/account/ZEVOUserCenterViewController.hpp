#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewController.hpp"

// The "我的" tab: a header that shows who is logged in (the avatar, the nickname and the
// account actions, or the log-in entry), and a list of the user's own pages, each opened by its
// router tag. Without a log-in every page and action leads to the log-in screen instead.
class ZEVOUserCenterViewController : public ui::TableViewController {
 public:
  static constexpr const char* kStoryboard = "userCenter";
  static constexpr const char* kClassName = "ZEVOUserCenterViewController";
  static constexpr const char* kTabTitle = "我的";
  static constexpr const char* kFallbackImage = "headphoto01";
  static constexpr const char* kLogOutMessage = "确认注销";
  static constexpr const char* kLoggingOutText = "正在注销...";
  static constexpr const char* kLoggedOutText = "注销成功";
  static constexpr const char* kLoginTitle = "登录/注册";
  static constexpr const char* kNotLoggedInText = "您还未登录";
  static constexpr const char* kCollectionTitle = "我的收藏";
  static constexpr const char* kNickTitle = "修改昵称";
  static constexpr const char* kPasswordTitle = "修改密码";
  static constexpr const char* kLogOutTitle = "注销";
  static constexpr long kLoginTag = 6;
  static constexpr long kFavouritesTag = 10;
  static constexpr double kHeaderHeight = 160;

  // The router tag of a row, or -1 for a place that is no row.
  static long tagForRow(int section, int row);
  // The text a row shows (the page it opens).
  static const char* textForRow(int section, int row);
  // The screen as the storyboard "userCenter" makes it.
  static ui::ViewControllerRef viewControllerFromStoryboard();

  // Made as the storyboard does: with the tab's title and pictures.
  ZEVOUserCenterViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The header's actions.
  void loginOrRegister() { isLogin(); }
  void myCollection();
  void myMessage();
  void myAttention() {}
  void updateName();
  void updatePwd();
  void selectHeadImg();
  void logOut();

  void requestLogout();
  void logOutFinish();
  // Logged in: YES. Otherwise the log-in screen is presented and the answer is NO.
  bool isLogin();
  ui::ImageRef currentImage() const;

  // Three sections of pages with router tags, then one of pages opened by class name.
  int numberOfSectionsInTableView(ui::TableView&) override { return 4; }
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::shared_ptr<ui::View>& viewLogin() const { return viewLogin_; }
  const std::shared_ptr<ui::View>& viewInfo() const { return viewInfo_; }
  const std::shared_ptr<ui::Label>& labelName() const { return labelName_; }
  const std::shared_ptr<ui::ImageView>& imgHead() const { return imgHead_; }
  const std::shared_ptr<ui::ImageView>& imgVip() const { return imgVip_; }

 private:
  void buildHeader();
  void showLoginState();

  std::shared_ptr<ui::View> viewLogin_;
  std::shared_ptr<ui::View> viewInfo_;
  std::shared_ptr<ui::Label> labelName_;
  std::shared_ptr<ui::ImageView> imgHead_;
  std::shared_ptr<ui::ImageView> imgVip_;
};
