/*
 * Lets a purchase through only when the platform store says the device can pay. The purchasing
 * flag covers the products request, not the payment that may follow it.
 */
#include "src/commerce/CBStoreManager.hpp"

#include "src/commerce/CBSystemDialog.hpp"

CBStoreManager::CBStoreManager() : store_(std::make_unique<CBiOSStoreWrapper>()) {}

CBStoreManager::~CBStoreManager() = default;

void CBStoreManager::initialStore() { store_->initialStore(); }

void CBStoreManager::buy(const std::string& productIdentifier) {
  if (store_->isCanBuy()) {
    // Set before the call, so a request that finishes inside buy() still leaves 0.
    purchasing_ = 1;
    store_->buy(productIdentifier);
    return;
  }
  CBSystemDialog::make()->showDialog(kDialogTypeClose, kDisabledTitle, kDisabledMessage);
}

void CBStoreManager::requestFinished() { purchasing_ = 0; }
