/*
 * Keeps the application's state as a small machine whose calls return early when there is nothing
 * to change, so that the delegate hears each transition once. Windows are held weakly and expired
 * ones are dropped as others register. A local notification lives in scheduled_ beside its timer;
 * when the timer runs out, fire() takes it off and hands it to the delegate or parks it in
 * delivered_. Each change of the scheduled list rewrites the file that restoreLocalNotifications()
 * reads at a later launch. A missing delegate is allowed everywhere.
 */
#include "platform/ui/Application.hpp"

#include <algorithm>
#include <cctype>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/ui/Window.hpp"

namespace ui {

Application& Application::shared() {
  static Application app;
  return app;
}

std::shared_ptr<Window> Application::keyWindow() const {
  return keyWindow_.lock();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& w : windows_)
    if (auto win = w.lock()) out.push_back(win);
  return out;
}

void Application::windowBecameKey(const std::shared_ptr<Window>& window) {
  // A key window also counts as visible, so it gets its place in windows_ even if it was never
  // shown separately.
  windowBecameVisible(window);
  keyWindow_ = window;
}

void Application::windowBecameVisible(const std::shared_ptr<Window>& window) {
  // Expired entries go first, which keeps the list from growing as windows come and go.
  std::erase_if(windows_, [](const auto& w) { return w.expired(); });
  bool known =
      std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w.lock() == window; });
  if (!known) windows_.push_back(window);
}

// ---- life cycle

bool Application::launch(const LaunchOptions& options) {
  state_ = ApplicationState::Inactive;
  // Without a delegate the launch counts as successful. The URL is delivered only after a
  // successful launch and while the state is still Inactive; the application becomes active even
  // when the answer is false.
  bool ok = delegate_ ? delegate_->didFinishLaunching(*this, options) : true;
  if (ok && !options.url.empty()) deliverURL(options.url, options.sourceApplication);
  becomeActive();
  return ok;
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  // The delegate is told before the state changes, so it still reads Active here; in
  // becomeActive() the state changes first, and it reads Active there too.
  if (delegate_) delegate_->willResignActive(*this);
  state_ = ApplicationState::Inactive;
}

void Application::becomeActive() {
  if (state_ == ApplicationState::Active) return;
  state_ = ApplicationState::Active;
  if (delegate_) delegate_->didBecomeActive(*this);
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Background) return;
  // This does nothing when already inactive, so willResignActive comes only on the way from
  // Active.
  resignActive();
  state_ = ApplicationState::Background;
  if (delegate_) delegate_->didEnterBackground(*this);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  if (delegate_) delegate_->willEnterForeground(*this);
  state_ = ApplicationState::Inactive;
  becomeActive();
}

void Application::terminate() {
  if (terminated_) return;
  // Set before the delegate is called, so a terminate() from inside willTerminate returns at once.
  terminated_ = true;
  if (delegate_) delegate_->willTerminate(*this);
}

void Application::exitProcess(int status) {
  exitStatus_ = status;
  fnd::RunLoop::main().stop();
}

bool Application::deliverURL(const std::string& url, const std::string& sourceApplication,
                             const fnd::Json& annotation) {
  return delegate_ && delegate_->openURL(*this, url, sourceApplication, annotation);
}

void Application::openNotification(const LocalNotificationRef& notification) {
  if (!notification) return;
  std::erase(delivered_, notification);
  if (state_ == ApplicationState::Background) {
    if (delegate_) delegate_->willEnterForeground(*this);
    state_ = ApplicationState::Inactive;
  }
  // Coming from the background, the delegate gets the reminder between willEnterForeground and
  // didBecomeActive, with the state Inactive. That tells an opened reminder from one that fires
  // while the application is active.
  if (delegate_) delegate_->didReceiveLocalNotification(*this, notification);
  becomeActive();
}

// ---- URLs

bool Application::canOpenURL(const std::string& url) const {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || installedSchemes_.count(scheme) > 0;
}

bool Application::openURL(const std::string& url) {
  // The request is recorded even when the answer is false.
  openedURLs_.push_back(url);
  return canOpenURL(url);
}

// ---- local notifications

void Application::scheduleLocalNotification(const LocalNotificationRef& notification) {
  if (!notification) return;
  // Scheduling the same object again replaces its entry and timer instead of adding a second one,
  // and takes it off the delivered list.
  cancelLocalNotification(notification);
  double delay = 0;
  if (notification->fireDate)
    delay = std::max(0.0, fnd::toSeconds(*notification->fireDate) - fnd::Clock::nowSeconds());
  // The timer holds the notification weakly; the entry in scheduled_ keeps it alive until it fires
  // or is cancelled. With no fire date, or one in the past, the delay is 0 and it fires from the
  // run loop, not inside this call.
  std::weak_ptr<LocalNotification> weak = notification;
  auto timer = fnd::RunLoop::main().after(
      delay,
      [this, weak] {
        if (auto n = weak.lock()) fire(n);
      },
      fnd::TimerMode::Common);
  scheduled_.push_back({notification, timer});
  saveScheduled();
}

void Application::presentLocalNotificationNow(const LocalNotificationRef& notification) {
  if (notification) fire(notification);
}

void Application::fire(const LocalNotificationRef& notification) {
  // The entry goes before the delegate is called, so the delegate may schedule the same
  // notification again without losing the new entry. A notification presented directly, without
  // being scheduled, leaves the file untouched.
  if (std::erase_if(scheduled_, [&](const Scheduled& s) { return s.notification == notification; }) > 0)
    saveScheduled();
  if (state_ == ApplicationState::Active) {
    if (delegate_) delegate_->didReceiveLocalNotification(*this, notification);
  } else {
    delivered_.push_back(notification);
  }
}

void Application::cancelLocalNotification(const LocalNotificationRef& notification) {
  auto cancelled = std::erase_if(scheduled_, [&](const Scheduled& s) {
    if (s.notification != notification) return false;
    // The timer is stopped while its entry is being erased, since the entry holds the timer
    // reference needed to do it.
    s.timer->invalidate();
    return true;
  });
  std::erase(delivered_, notification);
  if (cancelled > 0) saveScheduled();
}

void Application::cancelAllLocalNotifications() {
  for (auto& s : scheduled_) s.timer->invalidate();
  scheduled_.clear();
  delivered_.clear();
  saveScheduled();
}

std::filesystem::path Application::scheduledNotificationsFile() {
  auto home = fnd::AppHome::home();
  // An empty home gives an empty path, which saving and restoring both take as a sign to skip the
  // file.
  return home.empty() ? home : fnd::AppHome::library() / "ScheduledNotifications.json";
}

void Application::saveScheduled() const {
  auto file = scheduledNotificationsFile();
  if (file.empty()) return;
  fnd::Json list = fnd::Json::array();
  for (const auto& s : scheduled_) list.push_back(toJson(*s.notification));
  // Losing the file only loses reminders of a later run; the running ones keep their timers.
  (void)fnd::writeFileAtomic(file, fnd::json::dump(list), std::filesystem::perms(0600));
}

LocalNotificationRef Application::restoreLocalNotifications() {
  auto file = scheduledNotificationsFile();
  if (file.empty()) return nullptr;
  auto text = fnd::readFile(file);
  if (!text) return nullptr;
  auto list = fnd::json::parse(*text);
  if (!list || !list->is_array()) return nullptr;
  const double now = fnd::Clock::nowSeconds();
  std::vector<LocalNotificationRef> due;
  for (const auto& item : *list) {
    auto n = localNotificationFromJson(item);
    if (!n) continue;
    // A reminder due exactly now, or one without a date, counts as due. Scheduling rewrites the
    // file during this loop, which is harmless because the list was already parsed into memory.
    if (n->fireDate && fnd::toSeconds(*n->fireDate) > now)
      scheduleLocalNotification(n);
    else
      due.push_back(n);
  }
  // Drops the due reminders from the file, also when nothing was scheduled again; otherwise the
  // next launch would report them once more.
  saveScheduled();
  if (due.empty()) return nullptr;
  // Oldest first, with undated ones sorted as the default time point. For reminders due at 10:00
  // and 9:00, the one of 10:00 is returned and the one of 9:00 goes to delivered_.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->fireDate.value_or(fnd::TimePoint{}) < b->fireDate.value_or(fnd::TimePoint{});
  });
  auto latest = due.back();
  due.pop_back();
  for (auto& n : due) delivered_.push_back(n);
  return latest;
}

std::vector<LocalNotificationRef> Application::scheduledLocalNotifications() const {
  std::vector<LocalNotificationRef> out;
  for (const auto& s : scheduled_) out.push_back(s.notification);
  return out;
}

// ---- flags

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
  statusBarStyle_ = style;
}
void Application::setStatusBarHidden(bool hidden, bool) {
  statusBarHidden_ = hidden;
}

void Application::reset() {
  // Timers are stopped before their entries are dropped. The file of scheduled notifications is
  // not rewritten here.
  for (auto& s : scheduled_) s.timer->invalidate();
  scheduled_.clear();
  delivered_.clear();
  delegate_.reset();
  state_ = ApplicationState::Inactive;
  windows_.clear();
  keyWindow_.reset();
  openedURLs_.clear();
  installedSchemes_.clear();
  networkActivityIndicatorVisible = false;
  idleTimerDisabled = false;
  applicationIconBadgeNumber = 0;
  statusBarStyle_ = StatusBarStyle::Default;
  statusBarHidden_ = false;
  terminated_ = false;
  exitStatus_.reset();
  statusBarOrientation_ = InterfaceOrientation::Portrait;
}

}  // namespace ui
