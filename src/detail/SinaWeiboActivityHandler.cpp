/*
 * Passes answer URLs to the Weibo library and turns its responses into notifications. openURL
 * names the handler as delegate, and the response comes back through didReceiveWeiboResponse.
 */
#include "src/detail/SinaWeiboActivityHandler.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "src/detail/ShareAlerts.hpp"
#include "src/detail/ShareSettings.hpp"

SinaWeiboActivityHandler& SinaWeiboActivityHandler::defaultHandler() {
  // One object for the rest of the run, so the delegate pointer given to the library stays valid.
  static SinaWeiboActivityHandler handler;
  return handler;
}

bool SinaWeiboActivityHandler::openURL(const std::string& url) {
  return outside::WeiboSDK::handleOpenURL(url, this);
}

void SinaWeiboActivityHandler::alertToInstallSinaWeibo() {
  ShareAlerts::showInstallOffer("您未安装新浪微博客户端", ShareSettings::current().weiboStoreUrl);
}

std::optional<std::string> SinaWeiboActivityHandler::errorDescWithCode(int code) {
  switch (code) {
    case -1:
      return "已取消";
    case -2:
      return "发送失败";
    default:
      return std::nullopt;
  }
}

void SinaWeiboActivityHandler::didReceiveWeiboResponse(const outside::WBResponse& response) {
  auto& center = fnd::NotificationCenter::defaultCenter();
  if (response.statusCode == 0) {
    center.post(kShareSuccessNotification, this);
    return;
  }
  // Codes other than -1 and -2 have no text and so no alert, but the failure is still posted.
  ShareAlerts::showAnswer("微博", response.statusCode, errorDescWithCode(response.statusCode));
  center.post(kShareFailedNotification, this);
}
