#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/outside/Store.hpp"

// The phone's store for the whole process: it asks the store for the product, adds the payment,
// observes the payment queue, keeps the last receipt in the user defaults and posts the purchase
// notifications. The receipt leaves it only as the object of "gotrecipt"; it is never logged.
class CBiOSStoreManager : public outside::StoreTransactionObserver,
                          public outside::StoreProductsRequestDelegate,
                          public std::enable_shared_from_this<CBiOSStoreManager> {
 public:
  // User defaults.
  static constexpr const char* kPurchasingKey = "IsIapPurChaseing";
  static constexpr const char* kLoginGMKey = "LoginGM";
  static constexpr const char* kLastReceiptKey = "lastReceipt";
  static constexpr const char* kLastPhoneNumKey = "lastPhoneNum";
  static constexpr const char* kLastOrderIdKey = "lastOrderId";
  static constexpr const char* kLastTransationIdKey = "lastTransationId";
  static constexpr const char* kRenewReceiptKey = "renewReceipt";
  static constexpr const char* kRenewPhoneNumKey = "renewPhoneNum";
  static constexpr const char* kRenewOrderIdKey = "renewOrderId";
  static constexpr const char* kRenewTransationIdKey = "renewTransationId";
  // Notifications.
  static constexpr const char* kStartPurchase = "startPurchase";
  static constexpr const char* kStopPurchase = "stopPurchase";
  static constexpr const char* kStartDownload = "startDownload";
  static constexpr const char* kGotRecipt = "gotrecipt";
  // What the user sees.
  static constexpr const char* kLoadingProductsText = "正在获取产品列表";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kAlertButton = "确定";
  static constexpr const char* kNoProductsMessage = "未能获取到产品列表！";
  static constexpr const char* kBusyMessage = "当前网络繁忙，请稍后再试";
  static constexpr const char* kCancelledText = "购买失败";
  static constexpr const char* kFailedFormat = "交易失败 %@";
  static constexpr double kCancelledSeconds = 1.5;

  // The shared manager, made on first use.
  static std::shared_ptr<CBiOSStoreManager> sharedInstance();
  // A new manager, which becomes the shared one.
  static std::shared_ptr<CBiOSStoreManager> alloc();

  // Observes the payment queue, once.
  void initialStore();
  void releaseStore();
  void restoreCompletedTransactions();
  void buy(const std::string& productIdentifier);
  bool CanMakePay();

  // Asks the store for the product, with the spinner "正在获取产品列表".
  void requestProductData(const std::string& productIdentifier);

  void productsRequestDidReceiveResponse(outside::StoreProductsRequest& request,
                                         const std::vector<outside::StoreProduct>& products) override;
  void requestDidFinish(outside::StoreProductsRequest& request) override;
  void requestDidFailWithError(outside::StoreProductsRequest& request, const outside::StoreError& error) override;

  void paymentQueueUpdatedTransactions(const std::vector<outside::StoreTransactionRef>& transactions) override;
  void paymentQueueRestoreCompletedTransactionsFinished() override;
  void paymentQueueRestoreCompletedTransactionsFailed(const outside::StoreError& error) override;

  void completeTransaction(const outside::StoreTransaction& transaction);
  void restoreTransaction(const outside::StoreTransaction& transaction);
  void failedTransaction(const outside::StoreTransaction& transaction);

  // Receipt keeping.
  void recordContent(const std::string& receipt);
  void copyLastReceipt();
  void removeReceipt();
  void removeRenewReceipt();
  void recoverContent();
  void provideContent(const std::string& receipt, bool isRenew);
  // Base64 with the standard alphabet and "=" padding.
  static std::string encode(const unsigned char* input, std::size_t length);

  bool isAddObserver() const { return isAddObserver_; }

 private:
  CBiOSStoreManager() = default;
  // Hands a purchased or restored transaction's receipt on.
  void deliverReceipt(const outside::StoreTransaction& transaction);
  void addObserver();

  bool isAddObserver_ = false;
  static std::recursive_mutex lock_;
  static std::shared_ptr<CBiOSStoreManager> shared_;
};
