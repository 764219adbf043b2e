#pragma once

#include <string>

// A plain alert in one call.
class UIAlertViewAddition {
 public:
  // The title and message with the single button "确定".
  static void showAlertViewWithTitle(const std::string& title, const std::string& message);
};
