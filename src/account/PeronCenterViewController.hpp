#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/account/PersonCenterView.hpp"
#include "src/kit/MainNaviViewController.hpp"

// The side-menu user centre, meant for the left drawer of a drawer container: the menu view
// with the user's header and pages. It opens the pages, the log-in and the profile screens on
// its own navigation stack; the pages that need a user lead to the log-in screen instead.
class PeronCenterViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "PeronCenterViewController";
  static constexpr const char* kRefreshNotification = MainNaviViewController::kAddHeaderNotification;
  static constexpr const char* kBackgroundImage = "userbgNEW@2x.png";
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kLogOutMessage = "确认注销";
  static constexpr const char* kLoggingOutText = "正在注销...";
  static constexpr const char* kLoginFirstText = "请先登录";
  static constexpr const char* kLoginTitle = "登录";
  static constexpr const char* kAvatarTitle = "更换头像";
  static constexpr const char* kChangedAvatarFallback = "portrait.png";
  static constexpr const char* kShadowImage = "top_line";
  // The drawer's width while the menu shows, and while a log-in or registration form shows
  // (each form pushed from the menu takes the whole window).
  static constexpr double kDrawerWidth = 280;
  static constexpr double kWideDrawerWidth = 320;
  // On a key window wider than this the menu view leaves room at its right.
  static constexpr double kNarrowWindow = 320;
  static constexpr double kWideWindowInset = 35;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Rebuilds the header, the menu and the header's actions for the log-in state of the moment.
  void viewWillAppearBUCHONG();
  // The index when a user is logged in, else three further.
  static long exchangeIndexByAppStatus(long index);
  // Opens the screen of a menu row, or the log-in screen when the row needs a user.
  void openRow(const std::string& title, const std::string& className);
  // Whether a row of this title needs a logged-in user.
  static bool needsLogin(const std::string& title);

  const std::shared_ptr<PersonCenterView>& personView() const { return personView_; }
  const std::shared_ptr<ui::ImageView>& backgroundView() const { return backgroundView_; }

 private:
  void headerAction(long tag);
  void askLogOut();
  void logOut();
  void pushWidened(const ui::ViewControllerRef& screen);
  void push(const ui::ViewControllerRef& screen);

  std::shared_ptr<PersonCenterView> personView_;
  std::shared_ptr<ui::ImageView> backgroundView_;
  fnd::ObserverBag observers_;  // "addHeader", until the screen goes
};
