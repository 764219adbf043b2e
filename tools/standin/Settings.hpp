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
  // The WeChat side, when the configuration has it: the application's identifier and secret
  // at the open platform, and the partner identifier of the log-in for outside accounts.
  std::string wechatAppId{};
  std::string wechatSecret{};
  std::string wechatPartnerId{};

  static fnd::Result<Settings> load(const std::filesystem::path& configPlist);
};

}  // namespace standin
