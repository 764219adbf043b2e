/*
 * Stores the answer before telling the listener, so result() already agrees.
 */
#include "src/commerce/CBDialog.hpp"

void CBDialog::alertEvent(DialogResult result, int buttonIndex) {
  result_ = result;
  if (listener_) listener_->dialogResult(result, buttonIndex);
}
