#pragma once

#include <memory>

#include "src/commerce/CBDialogNone.hpp"

// The store's system dialog: showing it makes it the dialog manager's current dialog, and it
// renders through its platform dialog, the null dialog.
class CBSystemDialog : public CBDialog {
 public:
  static constexpr const char* kDefaultTitle = "Test";
  static constexpr const char* kDefaultMessage = "No message";

  static std::shared_ptr<CBSystemDialog> make();

  void showDialog() override;
  void showDialog(const std::string& title, const std::string& message) override;
  void showDialog(DialogType type, const std::string& title, const std::string& message) override;

  const std::shared_ptr<CBDialog>& platformDialog() const { return platformDialog_; }

 private:
  CBSystemDialog();
  std::shared_ptr<CBDialog> platformDialog_;
};
