/*
 * Reads facts about the app and the device from the platform on request, keeping no state of its
 * own, and converts file sizes to text and back.
 */
#include "src/service/ZEVO_GetAppInfo.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Device.hpp"

namespace {

std::string infoText(const char* key) {
  // A missing value becomes empty text, so callers cannot tell the two apart; getProperty returns
  // null instead.
  return fnd::json::string(fnd::AppHome::infoDictionary(), key).value_or("");
}

// The leading number of the text, 0 when it starts with none.
double leadingNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  return end == begin ? 0 : value;
}

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

}  // namespace

fnd::Json ZEVO_GetAppInfo::getProperty(const std::string& key) {
  const fnd::Json& info = fnd::AppHome::infoDictionary();
  auto it = info.find(key);
  return it == info.end() ? fnd::Json(nullptr) : *it;
}

std::string ZEVO_GetAppInfo::getAppVersion() {
  return infoText("CFBundleVersion");
}
std::string ZEVO_GetAppInfo::getAppName() {
  return infoText("CFBundleDisplayName");
}
std::string ZEVO_GetAppInfo::getAppShortVersion() {
  return infoText("CFBundleShortVersionString");
}
std::string ZEVO_GetAppInfo::getDocumentsPath() {
  return fnd::AppHome::documents().string();
}
std::string ZEVO_GetAppInfo::getLibraryPath() {
  return fnd::AppHome::library().string();
}
std::string ZEVO_GetAppInfo::getTempPath() {
  // The closing slash is added for this folder only, so a file name can follow directly.
  return fnd::AppHome::tmp().string() + "/";
}

std::string ZEVO_GetAppInfo::getFileSizeString(double size) {
  // The unit is chosen before rounding: 1536 gives "1.50K", and 1048575, one short of the next
  // unit, gives "1024.00K".
  if (size >= 1048576) return format("%.02fM", size / 1024 / 1024);
  if (size >= 1024) return format("%.02fK", size / 1024);
  return format("%.02fB", size);
}

double ZEVO_GetAppInfo::getFileSizeNumber(const std::optional<std::string>& text) {
  if (!text) return 0;
  // A unit letter counts only at an index below 1000.
  auto unitAt = [&](char unit) {
    auto at = text->find(unit);
    return at != std::string::npos && at < 1000 ? at : std::string::npos;
  };
  // M is tried before K and B, so "5MB" reads as 5 * 1048576. The rounding to two decimals is not
  // undone: 1234567 becomes "1.18M", which reads back as 1237319.68.
  if (auto at = unitAt('M'); at != std::string::npos) return leadingNumber(text->substr(0, at)) * 1048576;
  if (auto at = unitAt('K'); at != std::string::npos) return leadingNumber(text->substr(0, at)) * 1024;
  if (auto at = unitAt('B'); at != std::string::npos) return leadingNumber(text->substr(0, at));
  return leadingNumber(*text);
}

std::string ZEVO_GetAppInfo::getDeviceNameAndGeneration() {
  return fnd::Device::machine();
}
std::string ZEVO_GetAppInfo::getNetWorkName() {
  return "";
}
std::string ZEVO_GetAppInfo::getCarrirName() {
  return "";
}
std::string ZEVO_GetAppInfo::getIMSI() {
  // The word itself, not empty text, so a test for emptiness does not catch it.
  return "null";
}
std::string ZEVO_GetAppInfo::getUUID() {
  return fnd::Device::identifier();
}
