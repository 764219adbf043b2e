#pragma once

#include <string>

#include "src/commerce/CBStoreBase.hpp"

// The phone's store behind the store manager: each operation goes to the shared platform store
// manager (CBiOSStoreManager).
class CBiOSStoreWrapper : public CBStoreBase {
 public:
  virtual ~CBiOSStoreWrapper() = default;
  virtual void initialStore();
  virtual void releaseStore();
  virtual void recoverContent();
  // The product identifier as UTF-8 text.
  virtual void buy(const std::string& productIdentifier);
  virtual void restoreCompletedTransactions();
  virtual bool isCanBuy();
};
