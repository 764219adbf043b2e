#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/Result.hpp"

namespace standin {

// What the service shares with the client it serves: the application id, the application
// secret that keys every signature, and the separator of the device log-in key. Read from the
// same config.plist the client reads.
struct Settings {
  std::string appId;
  std::string appSecret;
  std::string loginKeySeparator;

  static fnd::Result<Settings> load(const std::filesystem::path& configPlist);
};

}  // namespace standin
