/*
 * Turns a notification into a JSON record and back. Reading gives up on a record that is not an
 * object or has an unusable date, and uses defaults for other fields that yield no value.
 */
#include "platform/ui/LocalNotification.hpp"

#include <cmath>

namespace ui {

fnd::Json toJson(const LocalNotification& n) {
  fnd::Json out = {{"timeZone", n.timeZone},
                   {"alertBody", n.alertBody},
                   {"alertAction", n.alertAction},
                   {"soundName", n.soundName},
                   {"applicationIconBadgeNumber", n.applicationIconBadgeNumber},
                   {"userInfo", n.userInfo}};
  // Without a date the key is left out, so reading the record back leaves fireDate empty as well.
  if (n.fireDate) out["fireDate"] = fnd::toSeconds(*n.fireDate);
  return out;
}

LocalNotificationRef localNotificationFromJson(const fnd::Json& json) {
  if (!json.is_object()) return nullptr;
  auto n = std::make_shared<LocalNotification>();
  if (auto date = fnd::json::number(json, "fireDate")) {
    // A date the clock cannot hold (with room to count a delay to it) is a damaged record.
    const double kLimit =
        std::chrono::duration_cast<fnd::Seconds>(fnd::TimePoint::duration::max()).count() / 2;
    // The negated comparison also rejects NaN, which compares false with everything, and the
    // absolute value covers dates far in the past.
    if (!(std::abs(*date) < kLimit)) return nullptr;
    n->fireDate = fnd::fromSeconds(*date);
  }
  n->timeZone = fnd::json::string(json, "timeZone").value_or("");
  n->alertBody = fnd::json::string(json, "alertBody").value_or("");
  n->alertAction = fnd::json::string(json, "alertAction").value_or("");
  n->soundName = fnd::json::string(json, "soundName").value_or("");
  n->applicationIconBadgeNumber = fnd::json::integer(json, "applicationIconBadgeNumber").value_or(0);
  if (auto it = json.find("userInfo"); it != json.end()) n->userInfo = *it;
  return n;
}

}  // namespace ui
