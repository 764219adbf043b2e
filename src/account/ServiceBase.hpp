#pragma once

#include <string>

// The base address of a service the account screens reach (scheme and host, with a port if
// any): only https, or plain http to this device, and never with a user name or password, a
// path, a query or a fragment.
struct ServiceBase {
  // The base without trailing "/", or empty when it is not such an address.
  static std::string checked(const std::string& base);
};
