#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UncaughtException.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/shell/AlixPayResult.hpp"
#include "src/shell/NetworkMonitor.hpp"
#include "src/shell/ZEVOTabBarController.hpp"

// The application delegate. Start-up: it starts the service client from the configuration,
// holds the launch on the main run loop until the device log-in has answered, keeps the
// interface and image bases and the token, and builds the three-tab root; a refused device
// gets an alert that asks the service again. It then logs the stored user in again, writes
// the default settings on the first run of a version and watches the network.
//
// The application's events (network changes, reminders, incoming URLs, the life cycle) come
// to the members under "Events".
class ZEVO_AppDelegate : public ui::ApplicationDelegate,
                         public std::enable_shared_from_this<ZEVO_AppDelegate> {
 public:
  // User defaults written at start-up.
  static constexpr const char* kInterfaceBaseKey = "ZEVO4G";
  static constexpr const char* kImageBaseKey = "ZEVO4G_img";
  static constexpr const char* kIapPurchasingKey = "IsIapPurChaseing";
  static constexpr const char* kRStoreKey = "RStore";
  static constexpr const char* kFirstRunSettings[] = {"AUTO_PLAY_NEXT", "PUSH_SWITCH", "NOTIFY_CHANGE_TO_3G",
                                                      "NOTIFY_LIVE"};
  // The retry alert of a refused device.
  static constexpr const char* kRetryTitle = "系统错误";
  static constexpr const char* kRetryMessage = "重新获取token";
  static constexpr const char* kRetryButton = "再次获取";
  // The tab roots, by the class names they are registered under.
  static constexpr const char* kHomeRootClass = "MasterViewController";
  static constexpr const char* kLiveRootClass = "ZEVOLiveViewController";
  static constexpr const char* kUserCenterClass = "ZEVOUserCenterViewController";
  static constexpr const char* kUserCenterStoryboard = "userCenter";
  // Build settings in config.plist, with what stands when a key is missing.
  static constexpr const char* kDefaultImageBaseSetting = "defaultimghost";
  static constexpr const char* kReachabilityHostSetting = "reachabilityhost";
  static constexpr const char* kWeChatAppIdSetting = "wechatappid";
  static constexpr const char* kWeiboAppKeySetting = "weiboappkey";
  static constexpr const char* kDefaultReachabilityHost = "www.example.com";

  static std::shared_ptr<ZEVO_AppDelegate> make();
  // The running application's delegate (none before one was installed).
  static std::shared_ptr<ZEVO_AppDelegate> sharedDelegate();
  // A text value of the configuration; none when missing or not a text.
  static std::optional<std::string> configSetting(const char* key);
  // Writes the one line about an uncaught exception; the process then ends.
  static void uncaughtExceptionHandler(const fnd::UncaughtException& exception);

  ~ZEVO_AppDelegate() override;

  bool didFinishLaunching(ui::Application& app, const ui::LaunchOptions& options) override;
  unsigned supportedInterfaceOrientations(ui::Application&, ui::Window*) override {
    return ui::OrientationMask::AllButUpsideDown;
  }

  // Builds the three-tab root and finishes start-up; once per process.
  void didGetToken();
  static std::shared_ptr<ui::NavigationController> viewControllerEmbedInNaviController(
      const ui::ViewControllerRef& screen);
  static bool isViaCellularNetWork(int status) { return status == 1 || status == 3 || status == 4; }
  // The retry alert was dismissed: the device log-in goes out again.
  void alertViewDidDismiss(ui::AlertView& alert, int buttonIndex);

  // Events.
  static constexpr const char* kNetworkNotification = "AppNetWorkIsIn3G";
  static constexpr const char* kFullScreenNotification = "fullScreen";
  static constexpr const char* kInterruptNotification = "VideoPlayerVideoIntertuptNotification";
  static constexpr const char* kUpdateNotification = "updatef5";
  static constexpr const char* kPaymentNotification = "kAlipaySOAutoValidation";
  static constexpr const char* kCellularHint = "您当前正在通过移动网络访问悦瞳4G客户端";
  static constexpr const char* kWLANHint = "您当前正在通过WLAN访问悦瞳4G客户端";
  static constexpr const char* kNoNetworkHint = "网络已断开";
  static constexpr const char* kExitAnimation = "exitApplication";
  virtual void reachabilityChanged(const fnd::Notification& notification);
  virtual void scheduleLocalNotification(const ui::LocalNotificationRef& notification);
  void didReceiveLocalNotification(ui::Application& app, const ui::LocalNotificationRef& notification) override;
  void willResignActive(ui::Application& app) override;
  void didEnterBackground(ui::Application& app) override;
  void willEnterForeground(ui::Application&) override {}
  void didBecomeActive(ui::Application& app) override;
  void willTerminate(ui::Application&) override {}
  bool openURL(ui::Application& app, const std::string& url, const std::string& sourceApplication,
               const fnd::Json& annotation) override;
  // Only the payment return; answers YES.
  bool handleOpenURL(ui::Application& app, const std::string& url) override;
  // Posts the payment notification when the URL carries a payment result.
  void parse(const std::string& url, ui::Application& app);
  // The payment result of a URL whose host is exactly "safepay"; none otherwise.
  std::optional<AlixPayResult> handleOpenURL(const std::string& url) const;
  static AlixPayResult resultFromURL(const std::string& url);
  // A paid result: status 9000, signed by the payment service (its key is a setting), the
  // signed part reporting success of a trade this process has not counted yet. Counts it.
  bool countsAsPaid(const AlixPayResult& result);
  // The forced update's end: the window curls down and shrinks, then the process ends.
  void exitApplication();
  void animationFinished(const std::string& animationID, bool finished);

  bool formLocalNotification() const { return formLocalNotification_; }
  void setFormLocalNotification(bool flag) { formLocalNotification_ = flag; }
  bool isfinishRequest() const { return isfinishRequest_; }
  void setIsfinishRequest(bool flag) { isfinishRequest_ = flag; }
  const std::shared_ptr<ui::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }
  const ui::ViewControllerRef& viewController() const { return viewController_; }
  void setViewController(ui::ViewControllerRef controller) { viewController_ = std::move(controller); }
  const std::shared_ptr<MainNaviViewController>& mainViewcontroller() const { return mainViewcontroller_; }
  void setMainViewcontroller(std::shared_ptr<MainNaviViewController> c) {
    mainViewcontroller_ = std::move(c);
  }
  const std::shared_ptr<ZEVOTabBarController>& tabBarController() const { return tabBarController_; }
  void setTabBarController(std::shared_ptr<ZEVOTabBarController> c) { tabBarController_ = std::move(c); }
  const std::shared_ptr<NetworkMonitor>& networkMonitor() const { return networkMonitor_; }
  void setNetworkMonitor(std::shared_ptr<NetworkMonitor> monitor) { networkMonitor_ = std::move(monitor); }
  int oldStatus() const { return oldStatus_; }
  void setOldStatus(int status) { oldStatus_ = status; }
  int currentStatus() const { return currentStatus_; }
  void setCurrentStatus(int status) { currentStatus_ = status; }
  const std::optional<std::string>& token() const { return token_; }
  void setToken(std::optional<std::string> token) { token_ = std::move(token); }
  const std::optional<fnd::TimePoint>& launchDate() const { return launchDate_; }
  void setLaunchDate(std::optional<fnd::TimePoint> date) { launchDate_ = date; }

  // The outside services' identifiers the program registered with (from the configuration).
  const std::string& weChatAppId() const { return weChatAppId_; }
  const std::string& weiboAppKey() const { return weiboAppKey_; }

 protected:
  ZEVO_AppDelegate() = default;

 private:
  struct Answer;
  // Sends the device log-in with the configuration read afresh; `handler` gets the reply.
  void sendDeviceLogin(std::function<void(const std::optional<std::string>& body)> handler);
  // Stores what a device log-in reply gave; answers whether the device was accepted.
  bool takeDeviceLoginReply(const std::optional<std::string>& body, bool storeImageBase);
  void showRetryAlert();
  void loginStoredUser();
  void writeFirstRunDefaults();
  void startNetworkMonitor();

  bool formLocalNotification_ = false;
  bool isfinishRequest_ = false;
  std::shared_ptr<ui::Window> window_;
  ui::ViewControllerRef viewController_;
  std::shared_ptr<MainNaviViewController> mainViewcontroller_;
  std::shared_ptr<ZEVOTabBarController> tabBarController_;
  std::shared_ptr<NetworkMonitor> networkMonitor_;
  int oldStatus_ = 0;
  int currentStatus_ = 0;
  std::optional<std::string> token_;
  std::optional<fnd::TimePoint> launchDate_;
  std::string weChatAppId_;
  std::string weiboAppKey_;
  std::shared_ptr<ui::AlertView> retryAlert_;
  fnd::ObserverBag observers_;
  // Live reminders being opened, one at a time in the order they came.
  std::deque<std::function<void()>> reminders_;
  // The trades whose payment was counted.
  std::set<std::string> paidTrades_;
  bool openingReminder_ = false;
  void openNextReminder();
};
