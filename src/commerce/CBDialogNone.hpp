#pragma once

#include "src/commerce/CBDialog.hpp"

// The dialog that shows nothing: every form records "nothing was shown".
class CBDialogNone : public CBDialog {
 public:
  CBDialogNone() = default;
  void showDialog() override { result_ = kDialogResultNone; }
  void showDialog(const std::string&, const std::string&) override { result_ = kDialogResultNone; }
  void showDialog(DialogType, const std::string&, const std::string&) override { result_ = kDialogResultNone; }
};
