#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

// Facts about the bundle, the folders and the device.
class ZEVO_GetAppInfo {
 public:
  // The value of the key in the bundle's Info.plist; null when it has none.
  static fnd::Json getProperty(const std::string& key);
  static std::string getAppVersion();
  static std::string getAppName();
  static std::string getAppShortVersion();
  static std::string getDocumentsPath();
  static std::string getLibraryPath();
  static std::string getTempPath();
  // "%.02fM" from 1048576 bytes up, "%.02fK" from 1024 up, else "%.02fB".
  static std::string getFileSizeString(double size);
  // The inverse of getFileSizeString; 0 for absent text.
  static double getFileSizeNumber(const std::optional<std::string>& text);
  // The hardware machine identifier: the terminal parameter and every request's User-Agent.
  static std::string getDeviceNameAndGeneration();
  // The telephony service's radio technology and carrier; empty where the device has none.
  static std::string getNetWorkName();
  static std::string getCarrirName();
  static std::string getIMSI();
  static std::string getUUID();
};
