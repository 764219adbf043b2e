/*
 * Makes the alert and shows it at once, handing nothing back.
 */
#include "src/datacenter/UIAlertViewAddition.hpp"

#include "platform/ui/AlertView.hpp"

void UIAlertViewAddition::showAlertViewWithTitle(const std::string& title, const std::string& message) {
  ui::AlertView::make(title, message, "确定")->show();
}
