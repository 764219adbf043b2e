#pragma once

// Alerts the purchase window and the package subscriptions share.
namespace store_alerts {

constexpr const char* kCannotPayTitle = "Alert";
constexpr const char* kCannotPayMessage = "You can‘t purchase in app store";
constexpr const char* kCloseKey = "Close（关闭）";

// "Alert" / "You can‘t purchase in app store" with the localised "Close（关闭）" button.
void showCannotPay();

}  // namespace store_alerts
