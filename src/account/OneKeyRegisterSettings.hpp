#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

// What one-key registration takes from the configuration: the host of the service's API that
// names the SMS gateway, and the fixed code the registration message starts with.
struct OneKeyRegisterSettings {
  std::string apiHost;  // config.plist "smsregapihost": scheme and host
  std::string smsCode;  // config.plist "smsregcode": eleven digits

  static OneKeyRegisterSettings fromConfig(const fnd::Json& config);
  // The bundle's config.plist, read again when the application's home changes, unless
  // setCurrent() gave other settings for the current home.
  static OneKeyRegisterSettings current();
  static void setCurrent(const OneKeyRegisterSettings& settings);

  // The API's base: empty unless the host is https (or plain http to this device).
  std::string apiBase() const;
};
