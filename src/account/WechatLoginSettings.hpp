#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

// What signing in with WeChat takes from the configuration: the identifier and secret under
// which the program is registered with WeChat, the partner identifier of the service's log-in
// for outside accounts, the host of WeChat's open platform and the WeChat app's store page.
// None of them is ever written to the log.
struct WechatLoginSettings {
  std::string appId;      // config.plist "wechatappid"
  std::string appSecret;  // config.plist "wechatappsecret"
  std::string partnerId;  // config.plist "wechatpartnerid", sent as appnId
  std::string apiHost;    // config.plist "wechatapihost": scheme and host
  std::string storeUrl;   // config.plist "wechatstoreurl"

  static WechatLoginSettings fromConfig(const fnd::Json& config);
  // The bundle's config.plist, read again when the application's home changes, unless
  // setCurrent() gave other settings for the current home.
  static WechatLoginSettings current();
  static void setCurrent(const WechatLoginSettings& settings);

  // The open platform's base: empty unless the host is https (or plain http to this device),
  // since the secret travels with the first request.
  std::string apiBase() const;
};
