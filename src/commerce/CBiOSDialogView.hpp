#pragma once

#include <memory>
#include <string>

#include "src/commerce/CBDialog.hpp"

// A store dialog as a system alert: its buttons follow the dialog type, and the button tapped
// becomes the result that goes to the dialog manager.
class CBiOSDialogView : public std::enable_shared_from_this<CBiOSDialogView> {
 public:
  static std::shared_ptr<CBiOSDialogView> initWithType(DialogType type);

  void showDialog(const std::string& title, const std::string& message);
  DialogResult getResult() const { return result_; }
  // The alert's button at `index` was tapped.
  void clickedButtonAtIndex(int index);

 private:
  explicit CBiOSDialogView(DialogType type) : type_(type) {}
  DialogType type_;
  DialogResult result_ = kDialogResultNone;
};
