/*
 * Forwards each operation to the manager that sharedInstance() returns at that moment and keeps no
 * pointer of its own, so a manager replaced through alloc() is used from the next call on.
 */
#include "src/commerce/CBiOSStoreWrapper.hpp"

#include "src/commerce/CBiOSStoreManager.hpp"

void CBiOSStoreWrapper::initialStore() { CBiOSStoreManager::sharedInstance()->initialStore(); }

void CBiOSStoreWrapper::releaseStore() { CBiOSStoreManager::sharedInstance()->releaseStore(); }

void CBiOSStoreWrapper::recoverContent() { CBiOSStoreManager::sharedInstance()->recoverContent(); }

void CBiOSStoreWrapper::buy(const std::string& productIdentifier) {
  CBiOSStoreManager::sharedInstance()->buy(productIdentifier);
}

void CBiOSStoreWrapper::restoreCompletedTransactions() {
  CBiOSStoreManager::sharedInstance()->restoreCompletedTransactions();
}

bool CBiOSStoreWrapper::isCanBuy() { return CBiOSStoreManager::sharedInstance()->CanMakePay(); }
