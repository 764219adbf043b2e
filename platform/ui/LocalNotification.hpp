#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"

namespace ui {

// A reminder the application asks the system to show at a moment. Identity counts: the
// object that was scheduled is the one delivered and the one to cancel.
struct LocalNotification {
  std::optional<fnd::TimePoint> fireDate;  // none: at once
  std::string timeZone;
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
  long applicationIconBadgeNumber = 0;
  fnd::Json userInfo;  // null when none
};
using LocalNotificationRef = std::shared_ptr<LocalNotification>;

// The form a notification is kept in between runs; reading answers null for anything that is
// not an object.
fnd::Json toJson(const LocalNotification& notification);
LocalNotificationRef localNotificationFromJson(const fnd::Json& json);

}  // namespace ui
