#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

// What sharing takes from the configuration: the identifiers under which the program is
// registered with the WeChat and Weibo libraries (its answer URL schemes come from them), and
// the store pages that the install offers open.
struct ShareSettings {
  std::string wechatAppId;     // config.plist "wechatappid"
  std::string weiboAppKey;     // config.plist "weiboappkey"
  std::string wechatStoreUrl;  // config.plist "wechatstoreurl"
  std::string weiboStoreUrl;   // config.plist "weibostoreurl"

  static ShareSettings fromConfig(const fnd::Json& config);
  // The bundle's config.plist, read again when the application's home changes.
  static ShareSettings current();
  // Registers the program with both libraries under the configured identifiers.
  static void registerApps();
};
