/*
 * The shorter forms of showDialog fill in defaults and end in the three-argument one, which
 * registers the dialog with the manager before the platform dialog renders it.
 */
#include "src/commerce/CBSystemDialog.hpp"

#include "src/commerce/CBDialogManager.hpp"
#include "src/commerce/CBSingleton.hpp"

CBSystemDialog::CBSystemDialog() : platformDialog_(std::make_shared<CBDialogNone>()) {}

std::shared_ptr<CBSystemDialog> CBSystemDialog::make() {
  return std::shared_ptr<CBSystemDialog>(new CBSystemDialog());
}

void CBSystemDialog::showDialog() { showDialog(kDialogTypeClose, kDefaultTitle, kDefaultMessage); }

void CBSystemDialog::showDialog(const std::string& title, const std::string& message) {
  showDialog(kDialogTypeClose, title, message);
}

void CBSystemDialog::showDialog(DialogType type, const std::string& title, const std::string& message) {
  // The manager's copy keeps the dialog alive when the caller holds only a temporary, as
  // CBStoreManager::buy does.
  CBSingleton<CBDialogManager>::instance().registerDialog(shared_from_this());
  platformDialog_->showDialog(type, title, message);
}
