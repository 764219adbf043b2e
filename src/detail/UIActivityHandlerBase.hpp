#pragma once

#include <string>

// Names of the notifications the share handlers post (object: the handler).
inline constexpr const char* kShareSuccessNotification = "cn.wopral.share.success.notification";
inline constexpr const char* kShareFailedNotification = "cn.wopral.share.failed.notification";
// A WeChat payment answer; user info {"result": "1" paid, "0" not}. Only a hint: the checkout
// confirms the order with the service.
inline constexpr const char* kWechatPayValidation = "kWechatPayValidation";
// A WeChat authorisation answer; the object is the authorisation code (text), the user info
// {"state": the state of the request it answers}.
inline constexpr const char* houQuCode = "houQuCode";

// The tag of the alerts that offer to install a missing app.
inline constexpr int kInstallAlertTag = 999;

// A receiver of the answers another app sends back through the program's URL schemes.
class UIActivityHandlerBase {
 public:
  virtual ~UIActivityHandlerBase() = default;
  // Whether the handler took the URL.
  virtual bool openURL(const std::string& url) = 0;
};
