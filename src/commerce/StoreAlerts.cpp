/*
 * Shows the alert that tells the user this device cannot buy in the store.
 */
#include "src/commerce/StoreAlerts.hpp"

#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/AlertView.hpp"

namespace store_alerts {

void showCannotPay() {
  ui::AlertView::make(kCannotPayTitle, kCannotPayMessage, fnd::localizedString(kCloseKey))->show();
}

}  // namespace store_alerts
