#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Observable.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/commerce/DHItemDownLoadModel.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/kit/TWView.hpp"

namespace ui {
class AlertView;
class Button;
class Label;
class TableView;
class ViewController;
}  // namespace ui
class DHItemModel;
class LiveActivityInfo;
class LiveMediaInfo;
class LivePlayDetailModel;

// Who opens the log-in screen for the auction view: it is handed a freshly made log-in screen,
// and may open its own instead.
class pushLoginViewDelgate {
 public:
  virtual ~pushLoginViewDelgate() = default;
  virtual void pushTologinViewDelgate(const std::shared_ptr<ui::ViewController>& loginViewController) = 0;
};

// The auction tab of a live programme's detail screen: a falling-price auction of one
// commodity per activity, judged by the server's clock. While an activity is announced the
// header counts down to the opening; while bidding runs it counts down to the close and the
// price falls every tenth of a second. A bid costs one auction coupon and bids the price shown
// at the tap. Below the header, the table lists today's winners; while no activity is valid
// the notice view takes the header's place.
//
// The host gives it the live programme, starts and stops its tick, asks for the bid state when
// its screen comes on, hands it the coupon the user picks (refreshQiangPaiQuan with YES), opens
// the log-in screen for it and the coupon list on `getqianggouquan`, and observes
// currentActivity.
class QiangGouView : public TWView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "QiangGouView";
  static constexpr const char* kGetQiangGouQuanNotification = "getqianggouquan";
  static constexpr const char* kLastQiangPaiQuanKey = "last.qiangpaiquan.key";
  static constexpr const char* kCellIdentifier = "cell";
  static constexpr const char* kHeadCellIdentifier = "HeadViewCell";
  static constexpr const char* kBoughtToast = "亲，本商品您已完成出价";
  static constexpr const char* kBuyStateFailedToast = "获取抢购状态失败";
  static constexpr const char* kLaterTitle = "稍后抢购";
  static constexpr const char* kBuyTitle = "立即抢购";
  static constexpr double kTickInterval = 0.1;
  static constexpr double kRowHeight = 60;
  // Alert tags: the coupon is missing, the bid is to be confirmed, the bid was accepted.
  static constexpr int kNoCouponAlertTag = 100;
  static constexpr int kConfirmAlertTag = 101;
  static constexpr int kSucceedAlertTag = 102;

  using Activities = std::vector<std::shared_ptr<LiveActivityInfo>>;
  using ActivitiesBlock = std::function<void(const Activities&)>;
  // The host's activity loader; kept, never called by the view.
  using GetActivityMessage = std::function<void(ActivitiesBlock finish, DataFailedBlock failed)>;
  using ParticipateAuction = std::function<void()>;

  // The bid button's lock and the coupon's state; see the fields of the same names.
  struct ActivityFlags {
    bool hasBought = false;
    bool hasSetupQiangPaiQuan = false;
    bool shouldShowQPQInfo = false;
    bool hasToastedUserHasBought = false;
  };

  // The coupon a search takes, and whether it is to be shown in the coupon panel.
  struct QiangPaiQuanChoice {
    std::shared_ptr<DHItemModel> item;
    bool show = false;
  };

  using TWView::TWView;
  ~QiangGouView() override;
  void setUp() override;  // initWithFrame:
  void layoutSubviews() override;

  // Another programme (by identity) is kept, its activities loaded and the winners asked for.
  void setCurrentMediaInfo(std::shared_ptr<LiveMediaInfo> info);
  const std::shared_ptr<LiveMediaInfo>& currentMediaInfo() const { return currentMediaInfo_; }
  // Redraws at once, as a tick does after picking the activity; the argument is not read.
  void setData(const std::any& data) override;
  // The 0.1 s tick in the common modes (it goes on while the user scrolls); it holds the view
  // until endCountDown.
  void startCountDown();
  void endCountDown();
  // With a current activity and a logged-in user: whether the user has bid in it already.
  void getBuyState();
  // The coupon the user picked in the coupon list (userActive YES) is remembered and shown.
  void refreshQiangPaiQuan(const std::shared_ptr<DHItemModel>& item, bool userActive);
  // Hands a coupon over (or drops the held one, which starts a new search).
  void refreshQiangPaiQuan(const std::shared_ptr<DHItemModel>& item);

  void setPushDelegate(std::weak_ptr<pushLoginViewDelgate> delegate) { pushDelegate_ = std::move(delegate); }
  GetActivityMessage getActivityMessage;
  ParticipateAuction participateAuction;

  // The activity on show. Observers hear each other activity (by identity) that becomes
  // current, whether the first load or the tick picks it; the same one again tells nothing.
  fnd::Observable<std::shared_ptr<LiveActivityInfo>>& currentActivity() { return currentActivity_; }
  void setCurrentActivity(std::shared_ptr<LiveActivityInfo> activity) { currentActivity_.set(std::move(activity)); }

  // The tick: the first activity valid by the server's clock becomes current, then a redraw.
  void countDown();
  // Loads the programme's activities; without an activity id the notice view shows.
  void getActivityData();
  // Draws the commodity header of an activity: name, start price, drop per second.
  void updateHeaderViewWithLiveInfo(const std::shared_ptr<LiveActivityInfo>& activity);
  // The countdown, the price while bidding and the bid button for a state (1 or 2).
  void updateViewsForStatus(long status, const std::shared_ptr<LiveActivityInfo>& activity);
  // The falling price `seconds` after the opening, from the start price in whole yuan.
  void displayPriceWithDurationTime(double seconds);
  // The four digits MM:SS of whole seconds (from 100 minutes on the first shows two digits).
  void disPlayCountDown(long seconds);
  // Locks the bid button for the rest of this activity.
  void setHasBought();

  // The automatic coupon grant (logged in, no coupon held and none handed over yet), then the
  // search.
  void autoGetQiangPaiQuan();
  // On `loginSucceed`: the coupon held goes (it was the last account's), then the grant.
  void loginSucceed();
  // Searches the user's auction coupons and hands the choice over.
  void autoSetQiangPaiQuan();
  // From a search result (element 1 the coupon records): the coupon whose code is the
  // remembered one (shown), else the first usable one (held only); nothing from a result of
  // fewer than two elements or without a usable coupon. Usable: status 1 and a code.
  static QiangPaiQuanChoice chooseQiangPaiQuan(const DHItemDownLoadModel::ItemList& result,
                                               const std::optional<std::string>& rememberedCode);
  // What the grant's answer leaves in the log: its code and message, nothing else of it.
  static std::string bandCouponLogLine(const fnd::Json& reply);

  // The nib's actions: the bid button, the coupon button and panel, the header row's refresh.
  void click_qianggou();
  void getQiangGouQuan();
  void selectQPQ();
  void refreshWinningUsers();
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex);
  void autionSucceed();
  void autionFailed(const std::optional<ServiceError>& error);

  // Today's winners; dropped (done block and all) while one request runs.
  void queryWinningUserListFinished(std::function<void()> done);

  // The table: a header row and one row per winner, none without winners.
  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  // What the view holds.
  const std::shared_ptr<DHItemModel>& qpqItem() const { return qpqItem_; }
  double curPrice() const { return curPrice_; }
  double per() const { return per_; }
  double boughtPrice() const { return boughtPrice_; }
  long activityStatus() const { return activityStatus_; }
  double timeOffset() const { return timeOffset_; }
  const ActivityFlags& activityFlags() const { return activityFlags_; }
  const Activities& activityList() const { return activityList_; }
  const fnd::Json& winUserList() const { return winUserList_; }
  const std::shared_ptr<LiveActivityInfo>& auctionActivityInfo() const { return auctionActivityInfo_; }
  bool isRequestingQiangPaiQuanInfo() const { return isRequestingQiangPaiQuanInfo_; }
  bool isRequestingUserlist() const { return isRequestingUserlist_; }
  long countdown() const { return countdown_; }
  const fnd::TimerRef& countTimer() const { return countTimer_; }
  const std::optional<fnd::TimePoint>& lastUpdateUserlistDate() const { return lastUpdateUserlistDate_; }

  // The outlets.
  const std::shared_ptr<ui::Button>& firstBuyBtn() const { return firstBuyBtn_; }
  const ui::ViewRef& activityHeader() const { return activityHeader_; }
  const std::shared_ptr<ui::Label>& labelPrice() const { return labelPrice_; }
  const std::shared_ptr<ui::Label>& labelPerPrice() const { return labelPerPrice_; }
  const std::shared_ptr<ui::Label>& labelName() const { return labelName_; }
  const std::shared_ptr<ui::Label>& labelQiangGouJia() const { return labelQiangGouJia_; }
  const std::shared_ptr<ui::Label>& label_price() const { return label_price_; }
  const std::array<std::shared_ptr<ui::Button>, 4>& countdownDigits() const { return digits_; }
  const std::shared_ptr<ui::Button>& btn_yusheQuan() const { return btn_yusheQuan_; }
  const ui::ViewRef& view_qiangpaiquan() const { return view_qiangpaiquan_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  std::weak_ptr<QiangGouView> weakSelf();
  void buildActivityHeader();
  void showNoticeViewWithNoticeItem(const std::shared_ptr<class LiveActivityNotice>& notice);
  void setTableHeader(const ui::ViewRef& header);
  void updateBuyState(const std::any& records);
  bool checkLogin();
  void pushLogin();
  void sendAuction();

  std::shared_ptr<DHItemModel> qpqItem_;
  double curPrice_ = 0;
  double per_ = 0;
  double boughtPrice_ = 0;
  std::shared_ptr<ui::Button> firstBuyBtn_;
  ui::ViewRef activityHeader_;
  long activityStatus_ = 0;
  double timeOffset_ = 0;
  std::shared_ptr<LivePlayDetailModel> detailModel_;
  std::shared_ptr<LiveActivityInfo> auctionActivityInfo_;
  ActivityFlags activityFlags_;
  std::shared_ptr<LiveActivityInfo> tmpActInfo_;
  bool isRequestingQiangPaiQuanInfo_ = false;
  bool isRequestingUserlist_ = false;
  // A bid is out: another tap waits for its answer, which holds the price and the coupon it spent.
  bool isSendingAuction_ = false;
  long countdown_ = 0;
  Activities activityList_;
  fnd::Observable<std::shared_ptr<LiveActivityInfo>> currentActivity_;
  std::shared_ptr<LiveMediaInfo> currentMediaInfo_;
  fnd::Json winUserList_ = fnd::Json::array();
  std::weak_ptr<pushLoginViewDelgate> pushDelegate_;
  std::shared_ptr<ui::Label> labelPrice_, labelPerPrice_, labelName_, labelQiangGouJia_, label_price_;
  std::array<std::shared_ptr<ui::Button>, 4> digits_;
  std::shared_ptr<ui::Button> btn_yusheQuan_;
  ui::ViewRef view_qiangpaiquan_;
  std::shared_ptr<ui::TableView> tableView_;
  fnd::TimerRef countTimer_;
  std::optional<fnd::TimePoint> lastUpdateUserlistDate_;
  // The header row's refresh button that has the refresh action, and the action's id.
  std::weak_ptr<ui::Button> refreshTarget_;
  fnd::ObserverBag observers_;
  // The view's requests are its own: a host that drops its requests (even one whose reply led
  // to a request of the view) does not leave the view's running marks set.
  std::uint64_t requestOwner_ = 0;
};
