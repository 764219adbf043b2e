#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

// Where the user agreement is read: the portal's base address (scheme and host, with a port
// if any) from the configuration, and the page's fixed path on it.
struct AgreementSettings {
  static constexpr const char* kPath = "/portal/480/home/wdfw/fwxy/index.jsp";

  std::string base;  // config.plist "agreementbase"

  static AgreementSettings fromConfig(const fnd::Json& config);
  // The bundle's config.plist, read again when the application's home changes, unless
  // setCurrent() gave another base for the current home.
  static AgreementSettings current();
  static void setCurrent(const AgreementSettings& settings);

  // The page's address; empty when the base is not https, or plain http to this device, or
  // carries a user name or password: the agreement is never fetched in the clear from afar.
  std::string pageAddress() const;
};
