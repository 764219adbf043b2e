#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/LocalNotification.hpp"

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };
// The numbers of the interface orientations (1 portrait, 2 upside down, 3 landscape right,
// 4 landscape left); the mask bit of one is 1 << its number.
enum class InterfaceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4
};

// The running application: its windows, its state and delegate, local notifications,
// incoming URLs and the flags of the status bar. The host (or a test) drives the life cycle
// with the calls under "Events".
class Application {
 public:
  static Application& shared();

  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
  ApplicationState state() const { return state_; }

  // Windows that were made key or shown, in that order; the key window is the last made key.
  std::shared_ptr<Window> keyWindow() const;
  std::vector<std::shared_ptr<Window>> windows() const;

  // Events. launch: didFinishLaunching, then active. resignActive / becomeActive move
  // between active and inactive; enterBackground resigns first; enterForeground comes back
  // through inactive to active.
  bool launch(const LaunchOptions& options = {});
  void resignActive();
  void becomeActive();
  void enterBackground();
  void enterForeground();
  // willTerminate, once per process.
  void terminate();
  // An orderly end of the process (after the exit animation, say): stops the main run loop,
  // also a nested run of it, and the host's main returns `status` once it has closed down.
  void exitProcess(int status = 0);
  std::optional<int> exitStatus() const { return exitStatus_; }
  // A URL opened by another program; answers what the delegate answered.
  bool deliverURL(const std::string& url, const std::string& sourceApplication = "",
                  const fnd::Json& annotation = nullptr);
  // The user opens a delivered reminder while the program is in the background.
  void openNotification(const LocalNotificationRef& notification);

  // URLs the application asks the system to open, recorded in order. canOpenURL answers for
  // http, https and the schemes the host declared installed.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  void declareInstalledScheme(const std::string& scheme) { installedSchemes_.insert(scheme); }

  // Local notifications: scheduled ones fire on the run loop's timers at their fire date.
  // A reminder that fires while the application is active goes to the delegate; otherwise
  // it waits among the delivered ones until the user opens it.
  void scheduleLocalNotification(const LocalNotificationRef& notification);
  void presentLocalNotificationNow(const LocalNotificationRef& notification);
  void cancelLocalNotification(const LocalNotificationRef& notification);
  void cancelAllLocalNotifications();
  std::vector<LocalNotificationRef> scheduledLocalNotifications() const;
  const std::vector<LocalNotificationRef>& deliveredLocalNotifications() const { return delivered_; }
  // The scheduled ones are kept in a file of the home, written on every change, so that they
  // outlive the process. At launch restoreLocalNotifications() schedules again those still to
  // come and answers the latest that came due while the program was not running (the launch
  // option); earlier ones that came due wait among the delivered.
  static std::filesystem::path scheduledNotificationsFile();
  LocalNotificationRef restoreLocalNotifications();

  // Flags.
  bool networkActivityIndicatorVisible = false;
  bool idleTimerDisabled = false;
  long applicationIconBadgeNumber = 0;
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, bool animated = false);
  InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(InterfaceOrientation o) { statusBarOrientation_ = o; }

  // Tests: a fresh application (no delegate, windows or notifications, not launched).
  void reset();

  // Called by Window.
  void windowBecameKey(const std::shared_ptr<Window>& window);
  void windowBecameVisible(const std::shared_ptr<Window>& window);

 private:
  Application() = default;
  void fire(const LocalNotificationRef& notification);
  void saveScheduled() const;

  struct Scheduled {
    LocalNotificationRef notification;
    fnd::TimerRef timer;
  };
  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
  std::vector<std::string> openedURLs_;
  std::set<std::string> installedSchemes_;
  std::vector<Scheduled> scheduled_;
  std::vector<LocalNotificationRef> delivered_;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  bool statusBarHidden_ = false;
  bool terminated_ = false;
  std::optional<int> exitStatus_;
  InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
};

}  // namespace ui
