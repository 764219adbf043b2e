// The application's events: network changes, live reminders, the life cycle, incoming URLs
// and the payment return, and the animated exit.
#include <any>
#include <cctype>

#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/SinaWeiboActivityHandler.hpp"
#include "src/detail/WeixinActivityHandler.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/NSStringAddition.hpp"

namespace {

using Text = std::optional<std::string>;

// A missing key and a value of another type both come back as nullopt: {"liveId": 42} gives
// nothing, because only a JSON string is read and get is never tried on a number.
Text textOf(const fnd::Json& info, const char* key) {
  if (!info.is_object()) return std::nullopt;
  auto it = info.find(key);
  if (it == info.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The cast to unsigned char is required: std::tolower is undefined for negative values other than
// EOF, and bytes above 127 are negative where char is signed.
std::string lowerCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Runs its block when it goes away, unless disarmed first.
class DropGuard {
 public:
  explicit DropGuard(std::function<void()> block) : block_(std::move(block)) {}
  ~DropGuard() {
    if (block_) block_();
  }
  // A copy would hold the same block and run it a second time, so closures that need the guard
  // share one through a shared_ptr.
  DropGuard(const DropGuard&) = delete;
  DropGuard& operator=(const DropGuard&) = delete;
  void disarm() { block_ = nullptr; }

 private:
  std::function<void()> block_;
};

bool purchasing() {
  return fnd::UserDefaults::standard().boolForKey(ZEVO_AppDelegate::kIapPurchasingKey);
}

// The host of an absolute URL, as it is written.
std::string hostOf(const std::string& url) {
  auto scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  std::string rest = url.substr(scheme + 3);
  return rest.substr(0, rest.find_first_of("/?#:"));
}

}  // namespace

void ZEVO_AppDelegate::reachabilityChanged(const fnd::Notification& notification) {
  // The pointer form of any_cast gives null instead of throwing when the notification carries no
  // int. The monitor is then asked, and without a monitor the last status stays.
  if (const int* status = std::any_cast<int>(&notification.object)) {
    currentStatus_ = *status;
  } else if (networkMonitor_) {
    currentStatus_ = networkMonitor_->currentReachabilityStatus();
  }
  const bool wasCellular = isViaCellularNetWork(oldStatus_);
  if (isViaCellularNetWork(currentStatus_)) {
    // The cellular hint appears only when coming from status 0 or 2, so a move between two other
    // cellular statuses stays silent. Status 2 in turn is announced only when the previous status
    // was cellular.
    if (oldStatus_ == 0 || oldStatus_ == 2) ZEVOAlertView::showZVHudWithBody(kCellularHint, 5, 2.0);
  } else if (currentStatus_ == 2) {
    if (wasCellular) ZEVOAlertView::showZVHudWithBody(kWLANHint, 5, 2.0);
  } else {
    ZEVOAlertView::showZVHudWithBody(kNoNetworkHint, 5, 2.0);
  }
  fnd::NotificationCenter::defaultCenter().post(kNetworkNotification, currentStatus_);
  // The old status moves last, because both hints above compare the new status with the one before
  // it.
  oldStatus_ = currentStatus_;
}

void ZEVO_AppDelegate::didReceiveLocalNotification(ui::Application&,
                                                   const ui::LocalNotificationRef& notification) {
  scheduleLocalNotification(notification);
}

// Handles a reminder that has been delivered: it turns the user info into a ticket and queues the
// opening of that screen. While the application is active the reminder is left alone and not even
// cancelled.
void ZEVO_AppDelegate::scheduleLocalNotification(const ui::LocalNotificationRef& notification) {
  auto& app = ui::Application::shared();
  if (!notification || app.state() == ui::ApplicationState::Active) return;
  // The info is copied out before the notification is cancelled. A reminder with empty info is
  // therefore still cancelled, but opens nothing.
  fnd::Json info = notification->userInfo;
  app.cancelLocalNotification(notification);
  if (!info.is_object() || info.empty()) return;
  fnd::NotificationCenter::defaultCenter().post(kFullScreenNotification);

  auto record = std::make_shared<LiveMediaInfo>();
  record->setLiveId(textOf(info, "liveId"));
  record->setPic_url(textOf(info, "cover"));
  record->setProductID(textOf(info, "productId"));
  record->setStartTime(textOf(info, "startTime"));
  record->setEndTime(textOf(info, "endTime"));
  record->setFreeliveId(textOf(info, "freeLiveId"));
  record->setTitle(textOf(info, "title"));
  auto router = VCAirPort::make();
  auto ticket = router->ticket();
  ticket->setUrl(textOf(info, "freeLiveId"));
  ticket->setPlaytype(0);
  ticket->setTitle(textOf(info, "title"));
  ticket->setClicktype(0);
  ticket->setClickProgram("1");
  ticket->setMediaInfo(record);

  // The queued block is stored in this object's own list, so a strong capture would keep the
  // delegate alive through itself. The router is held strongly, since nothing else here keeps it
  // and its ticket until their turn comes.
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  reminders_.push_back([weak, router] {
    auto self = weak.lock();
    if (!self) return;
    auto finish = [weak] {
      if (auto self = weak.lock()) {
        // The flag has to drop before the next line, because openNextReminder returns at once
        // while it is set. Each path through the reminder must reach finish, or the later ones
        // stay queued.
        self->openingReminder_ = false;
        self->openNextReminder();
      }
    };
    // The starting screen: the top of the selected tab's stack; none before the root is built.
    ui::ViewControllerRef top;
    if (self->tabBarController_) {
      if (auto stack = std::dynamic_pointer_cast<ui::NavigationController>(
              self->tabBarController_->selectedViewController()))
        top = stack->topViewController();
    }
    if (!top) {
      finish();
      return;
    }
    router->setPasVC(top);
    if (auto panel = dynamic_cast<AirPortPanelScreen*>(top.get())) {
      // A screen that drops the block without calling it must not hold up later reminders:
      // the reminder then counts as done, unopened.
      auto dropped = std::make_shared<DropGuard>([finish] { fnd::RunLoop::main().post(finish); });
      // The block shares ownership of the guard, so the guard dies with the last copy of the
      // block. Its finish is posted to the main run loop, which keeps the next reminder from
      // opening in the middle of the destruction.
      panel->dismissViewFromWindow([router, finish, dropped] {
        // Disarming comes first: otherwise the guard would post a second finish when the block is
        // destroyed, and that could clear the flag while the next reminder is still opening.
        dropped->disarm();
        router->startFly();
        finish();
      });
    } else {
      router->startFly();
      finish();
    }
  });
  openNextReminder();
}

// Reminders open one at a time. If A waits for its panel when B arrives, B stays in the list; A's
// finish clears the flag and calls here again, which takes B.
void ZEVO_AppDelegate::openNextReminder() {
  if (openingReminder_ || reminders_.empty()) return;
  openingReminder_ = true;
  auto open = std::move(reminders_.front());
  // The entry leaves the list before it runs, because open may call finish directly and so
  // re-enter this method, which must then find the following reminder in front.
  reminders_.pop_front();
  open();
}

void ZEVO_AppDelegate::willResignActive(ui::Application&) {
  // The interrupt notification carries false here and true in didBecomeActive. The purchase flag
  // holds back both, formLocalNotification_ only this one.
  if (formLocalNotification_ || purchasing()) return;
  fnd::NotificationCenter::defaultCenter().post(kInterruptNotification, false);
}

void ZEVO_AppDelegate::didEnterBackground(ui::Application&) {
  ui::Pasteboard::general().setItems({});
}

void ZEVO_AppDelegate::didBecomeActive(ui::Application&) {
  fnd::NotificationCenter::defaultCenter().post(kUpdateNotification);
  if (!purchasing()) fnd::NotificationCenter::defaultCenter().post(kInterruptNotification, true);
}

bool ZEVO_AppDelegate::openURL(ui::Application& app, const std::string& url, const std::string&,
                               const fnd::Json&) {
  bool taken = SinaWeiboActivityHandler::defaultHandler().openURL(url);
  // The second handler is asked only when the first declines. The payment check runs either way,
  // and the return value speaks for the two handlers alone.
  if (!taken) taken = WeixinActivityHandler::defaultHandler().openURL(url);
  parse(url, app);
  return taken;
}

bool ZEVO_AppDelegate::handleOpenURL(ui::Application& app, const std::string& url) {
  parse(url, app);
  return true;
}

// A URL that is no payment return posts nothing, while one that fails the checks posts result "0".
// countsAsPaid records the trade as it answers, so it is called once and its answer kept: the same
// success URL gives "1" the first time and "0" the second.
void ZEVO_AppDelegate::parse(const std::string& url, ui::Application&) {
  auto result = handleOpenURL(url);
  if (!result) return;
  // The trade and amount of a success travel with it, so that a listener counts only its own.
  const bool paid = countsAsPaid(*result);
  fnd::Json info{{"result", paid ? "1" : "0"}};
  if (paid) {
    info["out_trade_no"] = result->signedItem("out_trade_no").value_or("");
    info["total_fee"] = result->signedItem("total_fee").value_or("");
  }
  fnd::NotificationCenter::defaultCenter().post(kPaymentNotification, {}, info);
}

bool ZEVO_AppDelegate::countsAsPaid(const AlixPayResult& result) {
  // Only the signed part is the payment service's word: the status beside it is not signed.
  // It must report this success of a trade that has not been counted before.
  if (result.statusCode() != AlixPayResult::kPaid) return false;
  if (!result.verifiesWithPublicKey(configSetting(AlixPayResult::kPublicKeySetting).value_or("")))
    return false;
  // The item is optional, and an absent one compares unequal to "true", so a result without it is
  // refused as well.
  if (result.signedItem("success") != "true") return false;
  auto trade = result.signedItem("out_trade_no");
  if (!trade || trade->empty()) return false;
  // The trade is recorded last, so a result that fails an earlier check does not use up its
  // number. insert reports false in second when the number is already in the set.
  return paidTrades_.insert(*trade).second;
}

std::optional<AlixPayResult> ZEVO_AppDelegate::handleOpenURL(const std::string& url) const {
  if (url.empty() || hostOf(url) != "safepay") return std::nullopt;
  // A payment return comes only through the scheme the program gave the payment service.
  auto scheme = configSetting(AlixPayResult::kReturnSchemeSetting);
  // Schemes are compared without regard to case, so "MyApp" matches a setting of "myapp". The
  // colon is sure to be found, since hostOf has already needed "://" to return a host.
  if (!scheme || scheme->empty() || lowerCase(url.substr(0, url.find(':'))) != lowerCase(*scheme))
    return std::nullopt;
  return resultFromURL(url);
}

AlixPayResult ZEVO_AppDelegate::resultFromURL(const std::string& url) {
  auto question = url.find('?');
  std::string query = question == std::string::npos ? "" : url.substr(question + 1);
  query = query.substr(0, query.find('#'));
  return AlixPayResult(NSStringAddition::URLDecodedString(query).value_or(""));
}

void ZEVO_AppDelegate::exitApplication() {
  // With no window there is nothing to animate, so the final step is called directly.
  if (!window_) {
    animationFinished(kExitAnimation, true);
    return;
  }
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  auto window = window_;
  ui::View::transition(
      window, 0.5, ui::ViewTransition::CurlDown,
      [window] {
        auto bounds = window->bounds();
        bounds.size = {0, 0};
        window->setBounds(bounds);
      },
      [weak](bool finished) {
        if (auto self = weak.lock()) self->animationFinished(kExitAnimation, finished);
      });
}

// The finished flag is ignored: an exit animation that was cut short still ends the process. Other
// animation names do nothing.
void ZEVO_AppDelegate::animationFinished(const std::string& animationID, bool) {
  if (animationID == kExitAnimation) ui::Application::shared().exitProcess(0);
}
