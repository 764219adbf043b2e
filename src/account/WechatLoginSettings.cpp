/*
 * Reads the WeChat log-in settings from the bundled config.plist and caches them for the process,
 * tied to the generation number of the application's home.
 */
#include "src/account/WechatLoginSettings.hpp"

#include <cstdint>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/account/ServiceBase.hpp"

namespace {

WechatLoginSettings g_wechatLoginSettings;
// The start value stands for "nothing cached yet", so the first current() reads the file.
std::uint64_t g_wechatLoginGeneration = UINT64_MAX;

}  // namespace

WechatLoginSettings WechatLoginSettings::fromConfig(const fnd::Json& config) {
  auto text = [&](const char* key) { return fnd::json::string(config, key).value_or(""); };
  // The values fill the struct by position, so this order must match its field order. A missing
  // key gives an empty text.
  return {text("wechatappid"), text("wechatappsecret"), text("wechatpartnerid"), text("wechatapihost"),
          text("wechatstoreurl")};
}

WechatLoginSettings WechatLoginSettings::current() {
  if (g_wechatLoginGeneration != fnd::AppHome::generation()) {
    auto config =
        fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
    // An unreadable file gives empty settings, and these are cached too until the generation
    // changes.
    g_wechatLoginSettings = fromConfig(config.value_or(fnd::Json::object()));
    g_wechatLoginGeneration = fnd::AppHome::generation();
  }
  return g_wechatLoginSettings;
}

void WechatLoginSettings::setCurrent(const WechatLoginSettings& settings) {
  g_wechatLoginSettings = settings;
  g_wechatLoginGeneration = fnd::AppHome::generation();
}

std::string WechatLoginSettings::apiBase() const {
  return ServiceBase::checked(apiHost);
}
