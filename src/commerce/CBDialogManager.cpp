/*
 * Empties the slot before answering, so a dialog set by the listener survives.
 */
#include "src/commerce/CBDialogManager.hpp"

void CBDialogManager::alertEvent(DialogResult result, int buttonIndex) {
  if (!current_) return;
  auto dialog = std::move(current_);
  current_.reset();
  dialog->alertEvent(result, buttonIndex);
}
