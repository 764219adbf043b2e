#pragma once

#include <string>

namespace fnd {

struct ScreenSize {
  double width = 320;  // points
  double height = 568;
  double scale = 2;
};

// Facts about the device. Linux answers what it knows (uname); the rest comes from the device
// profile (settings in the user defaults key "DeviceProfile", with the defaults below).
class Device {
 public:
  static std::string systemName();     // "iPhone OS"
  static std::string systemVersion();  // profile "systemVersion", default "7.1"
  static std::string model();          // profile "model", default "iPhone"
  static std::string machine();        // uname machine field, e.g. "x86_64"
  static std::string name();           // host name
  static ScreenSize screen();          // profile "screenWidth", "screenHeight", "screenScale"
  // The device's time zone, an Olson id: profile "timeZone" when it names a zone that exists,
  // else "Asia/Shanghai". The host's own zone plays no part.
  static std::string timeZone();
  // Generated once (libuuid, upper-case text) and kept in the home; the same after a restart.
  static std::string identifier();
};

}  // namespace fnd
