#pragma once

#include <optional>
#include <string>

#include "platform/outside/WeiboSDK.hpp"
#include "src/detail/UIActivityHandlerBase.hpp"

// Receives the Weibo app's answers: a share's status becomes the success or the failure
// notification (with an alert for a cancelled or failed one); offers to install the app.
class SinaWeiboActivityHandler : public UIActivityHandlerBase, public outside::WeiboSDKDelegate {
 public:
  static SinaWeiboActivityHandler& defaultHandler();

  bool openURL(const std::string& url) override;
  void alertToInstallSinaWeibo();
  static std::optional<std::string> errorDescWithCode(int code);

  void didReceiveWeiboRequest(const outside::WBRequest&) override {}
  void didReceiveWeiboResponse(const outside::WBResponse& response) override;

 private:
  SinaWeiboActivityHandler() = default;
};
