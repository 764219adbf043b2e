// The application's events. The network change keeps the status; the rest of the events are
// answered by the application-events part of the delegate.
#include <any>

#include "src/shell/ZEVO_AppDelegate.hpp"

void ZEVO_AppDelegate::reachabilityChanged(const fnd::Notification& notification) {
  if (const int* status = std::any_cast<int>(&notification.object)) currentStatus_ = *status;
  oldStatus_ = currentStatus_;
}

void ZEVO_AppDelegate::scheduleLocalNotification(const ui::LocalNotificationRef& /*notification*/) {}
