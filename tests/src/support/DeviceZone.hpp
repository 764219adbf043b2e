#pragma once

#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace zt {

// The host's own zone set to UTC (TZ=UTC in this process, and the foundation's host default
// with it), so that a date that follows the host instead of the device is eight hours off.
inline void putHostInUtc() {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  fnd::DateFormat::setDeviceZone("");
}

// The zone of the device profile; empty removes the setting (the default, Asia/Shanghai).
inline void setDeviceTimeZone(const std::string& zone) {
  auto& defaults = fnd::UserDefaults::standard();
  fnd::Json profile = defaults.object("DeviceProfile").value_or(fnd::Json::object());
  if (zone.empty())
    profile.erase("timeZone");
  else
    profile["timeZone"] = zone;
  defaults.setObject("DeviceProfile", profile);
}

}  // namespace zt
