#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/commerce/CBiOSStoreWrapper.hpp"

// The store as the screens use it (reached through CBSingleton<CBStoreManager>::instance()):
// it asks the platform store whether the device may pay and hands it the product to buy.
class CBStoreManager {
 public:
  // What may follow the store's work; nothing attaches one yet.
  class Listener {
   public:
    virtual ~Listener() = default;
  };

  static constexpr const char* kDisabledTitle = "Warring";
  static constexpr const char* kDisabledMessage = "Your In-App Purchase is disable!";

  CBStoreManager();
  ~CBStoreManager();
  CBStoreManager(const CBStoreManager&) = delete;
  CBStoreManager& operator=(const CBStoreManager&) = delete;

  void initialStore();
  // Buys the product when the device may pay; otherwise the "disabled" dialog is shown (its
  // platform rendering shows nothing).
  void buy(const std::string& productIdentifier);
  // The platform store's product request has finished.
  void requestFinished();

  // 1 from the moment a product goes to the platform store until its request finishes.
  std::int32_t purchasing() const { return purchasing_; }
  void setListener(std::unique_ptr<Listener> listener) { listener_ = std::move(listener); }

 private:
  std::string text_;
  std::unique_ptr<CBiOSStoreWrapper> store_;
  std::unique_ptr<Listener> listener_;
  std::int32_t purchasing_ = 0;
};
