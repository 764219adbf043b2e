#pragma once

#include <memory>

#include "src/commerce/CBDialog.hpp"

// Keeps the dialog on screen (reached through CBSingleton<CBDialogManager>::instance()) until
// its answer comes.
class CBDialogManager {
 public:
  // The dialog becomes the current one; one shown before is let go.
  void registerDialog(std::shared_ptr<CBDialog> dialog) { current_ = std::move(dialog); }
  // Hands the answer to the current dialog and lets it go; nothing without one. A dialog shown
  // while the answer is handled stays the current one.
  void alertEvent(DialogResult result, int buttonIndex);

  const std::shared_ptr<CBDialog>& currentDialog() const { return current_; }

 private:
  std::shared_ptr<CBDialog> current_;
};
