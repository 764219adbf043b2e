#pragma once

#include <optional>
#include <string>

#include "platform/outside/WXApi.hpp"
#include "src/detail/UIActivityHandlerBase.hpp"

// Receives the WeChat app's answers: a successful share, a payment result (a hint for the
// checkout) and an authorisation code for the WeChat log-in become notifications; offers to
// install the app.
class WeixinActivityHandler : public UIActivityHandlerBase, public outside::WXApiDelegate {
 public:
  static WeixinActivityHandler& defaultHandler();

  bool openURL(const std::string& url) override;
  void alertToInstallWeixin();
  static std::optional<std::string> errorDescWithCode(int code);

  void onReq(const outside::WXReq&) override {}
  void onResp(const outside::WXResp& resp) override;

 private:
  WeixinActivityHandler() = default;
};
