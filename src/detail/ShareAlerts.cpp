/*
 * Builds and shows the share handlers' alerts; each call makes a new one.
 */
#include "src/detail/ShareAlerts.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "src/detail/UIActivityHandlerBase.hpp"

namespace ShareAlerts {

void showInstallOffer(const std::string& title, const std::string& storeUrl) {
  auto alert = ui::AlertView::make(title, "是否前往安装", "取消", {"安装"});
  alert->setTag(kInstallAlertTag);
  // The callback is stored in the alert itself, so capturing a shared pointer would make the alert
  // own itself and never be freed.
  ui::AlertView* raw = alert.get();
  alert->onDidDismiss = [raw, storeUrl](int index) {
    if (raw->tag() == kInstallAlertTag && index != raw->cancelButtonIndex())
      ui::Application::shared().openURL(storeUrl);
  };
  alert->show();
}

void showAnswer(const std::string& appName, int code, const std::optional<std::string>& text) {
  // A code without a text shows nothing; -2 with "发送失败" reads "[-2]发送失败".
  if (!text) return;
  ui::AlertView::make(appName, "[" + std::to_string(code) + "]" + *text, "确认")->show();
}

}  // namespace ShareAlerts
