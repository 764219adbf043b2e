#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

// What the service client takes from the configuration besides the values of initAPI: the
// login-key separator shared with the service, the interface address used when none was set,
// and the service's RSA public key (PEM on one line).
struct ServiceSettings {
  std::string loginKeySeparator;  // config.plist "loginkeyseparator"
  std::string defaultServerUrl;   // config.plist "defaultnetserver"
  std::string rsaPublicKey;       // config.plist "rsapublickey"

  static ServiceSettings fromConfig(const fnd::Json& config);
  // The bundle's config.plist, read again when the application's home changes, unless
  // setCurrent() gave other values for the current home.
  static ServiceSettings current();
  static void setCurrent(const ServiceSettings& settings);
};
