#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/home/MasterModel.hpp"
#include "src/home/MasterView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// The home tab: the service's home page in one collection. It decides when the page is loaded
// again (a guard against loads in quick succession, and on appearing after five minutes or
// after a failure), gives a one-time hint about the network in use, runs the version check
// once per launch and opens the help centre on "LianXi".
class MasterViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kTitle = "首页";
  static constexpr const char* kImage = "mune_icon01_up";
  static constexpr const char* kSelectedImage = "mune_icon01_down";
  static constexpr const char* kPTUpdatesKey = "PTUpdates";
  static constexpr const char* kNetWorkAlertKey = "NetWorkAlert";
  static constexpr const char* kUpdateNotification = "updatef5";
  static constexpr const char* kLianXiNotification = "LianXi";
  static constexpr const char* kHelpScreenClass = "MasterHelpViewController";
  static constexpr const char* kCellularHint = "您当前正在通过移动网络访问悦瞳4G客户端";
  static constexpr const char* kWLANHint = "您当前正在通过WLAN访问悦瞳4G客户端";
  static constexpr double kHintSeconds = 1.25;
  static constexpr double kGuardInterval = 2.0;
  static constexpr int kGuardTicks = 10;
  static constexpr double kLiveInterval = 60.0;
  static constexpr double kStaleSeconds = 300.0;
  // What the page says when a load brought nothing to show and the failure gave no words.
  static constexpr const char* kNoContentText = "无数据";
  // Configuration settings: the client's own page in the application store, and the hosts an
  // update address may lie on (an https address on one of them is opened, nothing else).
  static constexpr const char* kAppStoreSetting = "appstoreurl";
  static constexpr const char* kUpdateHostsSetting = "updatehosts";
  static constexpr const char* kUpdateRefusedTitle = "无法打开更新地址";
  static constexpr const char* kUpdateRefusedMessage = "更新地址不是可信的安全地址，请稍后再试";
  static constexpr const char* kUpdateFailedMessage = "暂时无法打开更新地址，请稍后再试";
  static constexpr const char* kOkButton = "确定";
  static constexpr const char* kRetryButton = "立即体验";

  MasterViewController();
  ~MasterViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadMasterData();
  void timeraas();
  void startAlert();
  void updates();
  void lianxi();
  void updateLiveCell() {}
  void loadViewsToVisible(bool) {}

  // The update path of a taken offer (the version check's whole reply).
  void openUpdate(const fnd::Json& reply);
  // Whether an update address may be opened: https on one of the configured hosts.
  static bool isTrustedUpdateAddress(const std::string& address);

  const std::shared_ptr<MasterView>& masterView() const { return masterView_; }
  const std::shared_ptr<MasterModel>& masterModel() const { return masterModel_; }
  const fnd::TimerRef& timer() const { return timer_; }
  const fnd::TimerRef& liveTimer() const { return liveTimer_; }
  int t() const { return t_; }
  bool DOWNupdate() const { return DOWNupdate_; }
  bool firstRequest() const { return firstRequest_; }
  const std::optional<fnd::TimePoint>& lastUpdateDate() const { return lastUpdateDate_; }

 private:
  // Whether the page shows any section.
  bool showsContent() const;
  // The loading view while a page is on its way to an empty screen; the note in its place when
  // a load leaves the screen empty.
  void showEmptyState(const std::string& text);
  void stopGuardTimer();
  void endRefreshing();
  void showUpdateProblem(const fnd::Json& reply, const std::string& message);

  std::shared_ptr<MasterView> masterView_;
  std::shared_ptr<MasterModel> masterModel_;
  fnd::TimerRef timer_;
  int t_ = 0;
  bool DOWNupdate_ = false;
  fnd::TimerRef liveTimer_;
  bool firstRequest_ = false;
  std::optional<fnd::TimePoint> lastUpdateDate_;
  fnd::ObserverBag observers_;
};
