#include "src/detail/WeixinActivityHandler.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "src/detail/ShareAlerts.hpp"
#include "src/detail/ShareSettings.hpp"

WeixinActivityHandler& WeixinActivityHandler::defaultHandler() {
  static WeixinActivityHandler handler;
  return handler;
}

bool WeixinActivityHandler::openURL(const std::string& url) {
  return outside::WXApi::handleOpenURL(url, this);
}

void WeixinActivityHandler::alertToInstallWeixin() {
  ShareAlerts::showInstallOffer("您未安装微信客户端", ShareSettings::current().wechatStoreUrl);
}

std::optional<std::string> WeixinActivityHandler::errorDescWithCode(int code) {
  switch (code) {
    case -2:
      return "已取消";
    case -3:
      return "发送失败";
    default:
      return std::nullopt;
  }
}

void WeixinActivityHandler::onResp(const outside::WXResp& resp) {
  using Kind = outside::WXResp::Kind;
  auto& center = fnd::NotificationCenter::defaultCenter();
  switch (resp.kind) {
    case Kind::SendMessage:
      // A cancelled or failed share shows and posts nothing.
      if (resp.errCode == 0) center.post(kShareSuccessNotification, this);
      return;
    case Kind::Pay:
      center.post(kWechatPayValidation, this, fnd::Json{{"result", resp.errCode == 0 ? "1" : "0"}});
      return;
    case Kind::Auth:
      // The code is the user's: handed on, never written anywhere. A confirmation without a
      // code has nothing to trade. The state goes beside it, for the form that asked.
      if (resp.errCode == 0 && !resp.code.empty())
        center.post(houQuCode, resp.code, fnd::Json{{"state", resp.state}});
      return;
    case Kind::Other:
      ShareAlerts::showAnswer("微信", resp.errCode, errorDescWithCode(resp.errCode));
      center.post(kShareFailedNotification, this);
      return;
  }
}
