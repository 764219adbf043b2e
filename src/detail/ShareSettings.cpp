/*
 * Reads the sharing identifiers and store pages from config.plist and keeps them for later calls;
 * a missing key becomes empty text.
 */
#include "src/detail/ShareSettings.hpp"

#include <cstdint>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/outside/WXApi.hpp"
#include "platform/outside/WeiboSDK.hpp"

ShareSettings ShareSettings::fromConfig(const fnd::Json& config) {
  auto text = [&](const char* key) { return fnd::json::string(config, key).value_or(""); };
  return {text("wechatappid"), text("weiboappkey"), text("wechatstoreurl"), text("weibostoreurl")};
}

ShareSettings ShareSettings::current() {
  static ShareSettings settings;
  static std::uint64_t generation = UINT64_MAX;
  // The starting value UINT64_MAX stands for nothing read yet, so the first call reads the file.
  // Later calls return the kept settings until the generation number differs.
  if (generation != fnd::AppHome::generation()) {
    auto config = fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
    // Without a readable file the four fields are empty.
    settings = fromConfig(config.value_or(fnd::Json::object()));
    generation = fnd::AppHome::generation();
  }
  return settings;
}

void ShareSettings::registerApps() {
  const auto settings = current();
  outside::WXApi::registerApp(settings.wechatAppId);
  outside::WeiboSDK::registerApp(settings.weiboAppKey);
}
