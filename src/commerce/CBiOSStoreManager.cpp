/*
 * Carries a purchase from a products request, through a payment for the first product returned, to
 * the transaction updates of the payment queue. A purchased or restored transaction has its
 * receipt saved, is finished on the queue and is then announced by notifications; a failed one is
 * finished too, and the saved order details are dropped. The user defaults hold two sets of four
 * keys, "last" and "renew": copyLastReceipt moves the first into the second, and recoverContent
 * reads the receipt of the second.
 */
#include "src/commerce/CBiOSStoreManager.hpp"

#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/commerce/CBSingleton.hpp"
#include "src/commerce/CBStoreManager.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/support/NSStringAddition.hpp"

namespace {

constexpr const char* kStoreLogTag = "store";
// The text HUD of the facade (text only).
constexpr int kTextHudMode = 5;

void post(const char* name, std::any object = {}) {
  fnd::NotificationCenter::defaultCenter().post(name, std::move(object));
}

void setPurchasing(bool purchasing) {
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(CBiOSStoreManager::kPurchasingKey, purchasing);
  defaults.synchronize();
}

void showStoreAlert(const std::string& message) {
  ui::AlertView::make(CBiOSStoreManager::kAlertTitle, message, CBiOSStoreManager::kAlertButton)->show();
}

// Copies a default to another key; an absent value removes the other key.
void copyDefault(const char* from, const char* to) {
  // Removing the target instead of skipping it keeps a new receipt from standing beside an older
  // order's values. Nothing is synchronized here; copyLastReceipt does that once for all four
  // keys.
  auto& defaults = fnd::UserDefaults::standard();
  if (auto value = defaults.object(from))
    defaults.setObject(to, *value);
  else
    defaults.remove(to);
}

}  // namespace

// Recursive because sharedInstance() calls alloc() while holding it; a plain mutex would be locked
// twice by the same thread.
std::recursive_mutex CBiOSStoreManager::lock_;
std::shared_ptr<CBiOSStoreManager> CBiOSStoreManager::shared_;

std::shared_ptr<CBiOSStoreManager> CBiOSStoreManager::sharedInstance() {
  // The look and the making under one hold: two first callers get the same manager.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!shared_) alloc();
  return shared_;
}

std::shared_ptr<CBiOSStoreManager> CBiOSStoreManager::alloc() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // An earlier manager lives on only while someone else holds it. The new one starts with
  // isAddObserver_ false, so it has to register with the queue itself.
  shared_ = std::shared_ptr<CBiOSStoreManager>(new CBiOSStoreManager());
  return shared_;
}

// Does not check for an earlier registration: callers test isAddObserver_ first. The manager must
// already be owned by a shared_ptr, which alloc() ensures.
void CBiOSStoreManager::addObserver() {
  outside::StorePaymentQueue::defaultQueue().addTransactionObserver(shared_from_this());
  isAddObserver_ = true;
}

void CBiOSStoreManager::initialStore() {
  if (!isAddObserver_) addObserver();
}

void CBiOSStoreManager::releaseStore() {
  outside::StorePaymentQueue::defaultQueue().removeTransactionObserver(this);
  // With the flag cleared, a later initialStore() or products answer registers the manager again.
  isAddObserver_ = false;
}

void CBiOSStoreManager::restoreCompletedTransactions() {
  // Restored items come back through paymentQueueUpdatedTransactions; the end of the whole run is
  // reported by one of the two restore callbacks.
  outside::StorePaymentQueue::defaultQueue().restoreCompletedTransactions();
}

void CBiOSStoreManager::buy(const std::string& productIdentifier) { requestProductData(productIdentifier); }

bool CBiOSStoreManager::CanMakePay() { return outside::StorePaymentQueue::canMakePayments(); }

void CBiOSStoreManager::requestProductData(const std::string& productIdentifier) {
  ZEVO_API_Log::debug(kStoreLogTag, "products request for " + productIdentifier);
  auto request = outside::StoreProductsRequest::make({productIdentifier});
  request->setDelegate(weak_from_this());
  request->start();
  // The spinner stays up until requestDidFinish or requestDidFailWithError hides it, or an empty
  // answer does so first.
  ZEVOAlertView::showZVHudWithBody(kLoadingProductsText);
  post(kStartPurchase);
}

void CBiOSStoreManager::productsRequestDidReceiveResponse(outside::StoreProductsRequest&,
                                                          const std::vector<outside::StoreProduct>& products) {
  // With this default set the answer is dropped here: no payment is added, and neither
  // kStopPurchase nor an alert follows from this method.
  if (fnd::UserDefaults::standard().boolForKey(kLoginGMKey)) return;
  if (!products.empty()) {
    // The first product of the answer is the one bought.
    outside::StorePaymentQueue::defaultQueue().addPayment(products.front());
    // Covers a manager that was never initialised or has been released: unless it observes the
    // queue, the payment's outcome would not reach paymentQueueUpdatedTransactions.
    if (!isAddObserver_) addObserver();
    return;
  }
  post(kStopPurchase);
  // Nothing will be bought: the store sheet is not coming.
  setPurchasing(false);
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  showStoreAlert(kNoProductsMessage);
}

void CBiOSStoreManager::requestDidFinish(outside::StoreProductsRequest&) {
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  // Ends CBStoreManager's purchasing state when the products request is over; a payment added from
  // its answer may still be running.
  CBSingleton<CBStoreManager>::instance().requestFinished();
}

void CBiOSStoreManager::requestDidFailWithError(outside::StoreProductsRequest&, const outside::StoreError& error) {
  ZEVO_API_Log::info(kStoreLogTag, "products request failed, code " + std::to_string(error.code));
  post(kStopPurchase);
  setPurchasing(false);
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  // The user sees the same busy text for every error; the code goes to the log only.
  showStoreAlert(kBusyMessage);
}

void CBiOSStoreManager::paymentQueueUpdatedTransactions(const std::vector<outside::StoreTransactionRef>& transactions) {
  for (const auto& transaction : transactions) {
    // Entries may be null; the rest of the batch is still handled.
    if (!transaction) continue;
    switch (transaction->transactionState) {
      case outside::StoreTransactionState::Purchased:
        setPurchasing(false);
        completeTransaction(*transaction);
        break;
      case outside::StoreTransactionState::Failed:
        setPurchasing(false);
        failedTransaction(*transaction);
        break;
      // Leaves the purchasing flag alone, since one restore can bring several transactions; the
      // flag is cleared when the whole restore finishes or fails.
      case outside::StoreTransactionState::Restored:
        restoreTransaction(*transaction);
        break;
      default:
        // Purchasing or waiting for approval: the transaction comes again when it ends.
        break;
    }
  }
}

void CBiOSStoreManager::paymentQueueRestoreCompletedTransactionsFinished() { setPurchasing(false); }

void CBiOSStoreManager::paymentQueueRestoreCompletedTransactionsFailed(const outside::StoreError& error) {
  ZEVO_API_Log::info(kStoreLogTag, "restore failed, code " + std::to_string(error.code));
  setPurchasing(false);
}

void CBiOSStoreManager::completeTransaction(const outside::StoreTransaction& transaction) {
  ZEVO_API_Log::debug(kStoreLogTag, "purchased " + transaction.productIdentifier);
  deliverReceipt(transaction);
}

void CBiOSStoreManager::restoreTransaction(const outside::StoreTransaction& transaction) {
  ZEVO_API_Log::debug(kStoreLogTag, "restored " + transaction.productIdentifier);
  deliverReceipt(transaction);
}

void CBiOSStoreManager::deliverReceipt(const outside::StoreTransaction& transaction) {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  const std::string& receipt = transaction.transactionReceipt;
  // Saved before finishTransaction, because the queue does not deliver a finished transaction
  // again. If the app stops between the two steps, the receipt is already in the defaults.
  recordContent(receipt);
  std::any text;
  // The receipt is attached only when its UTF-8 length equals its byte count. Otherwise kGotRecipt
  // carries an empty object, which its observers must be ready for.
  if (NSStringAddition::byteLengthWithEncoding(receipt, StringEncoding::UTF8) == receipt.size()) text = receipt;
  outside::StorePaymentQueue::defaultQueue().finishTransaction(transaction);
  post(kStartDownload);
  post(kGotRecipt, text);
}

void CBiOSStoreManager::failedTransaction(const outside::StoreTransaction& transaction) {
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  // A failed transaction may come without an error; it then counts as code 0 and its description
  // as empty text.
  const int code = transaction.error ? transaction.error->code : 0;
  ZEVO_API_Log::info(kStoreLogTag, "transaction failed, code " + std::to_string(code));
  std::string message = kFailedFormat;
  // kFailedFormat must keep its "%@": without it find() returns npos and replace() throws. A
  // description "X" gives "交易失败 X".
  message.replace(message.find("%@"), 2, transaction.error ? transaction.error->description : "");
  // A cancelled payment gets a 1.5 second text and no alert. Other failures get an alert only if
  // the transaction names a product; without one, only the notification tells of the failure.
  if (code == outside::StorePaymentQueue::kErrorPaymentCancelled) {
    ZEVOAlertView::showZVHudWithBody(kCancelledText, kTextHudMode, kCancelledSeconds);
  } else if (!transaction.productIdentifier.empty()) {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    showStoreAlert(message);
  }
  post(kStopPurchase);
  // A failed transaction has to be finished as well, or it stays in the queue and is delivered
  // again.
  outside::StorePaymentQueue::defaultQueue().finishTransaction(transaction);
  auto& defaults = fnd::UserDefaults::standard();
  // Only the order details go; a receipt saved under kLastReceiptKey stays.
  defaults.remove(kLastPhoneNumKey);
  defaults.remove(kLastOrderIdKey);
  defaults.remove(kLastTransationIdKey);
  defaults.synchronize();
}

void CBiOSStoreManager::recordContent(const std::string& receipt) {
  auto& defaults = fnd::UserDefaults::standard();
  // There is one slot, so each receipt replaces the one before it.
  defaults.setBytes(kLastReceiptKey, receipt);
  defaults.synchronize();
}

void CBiOSStoreManager::copyLastReceipt() {
  copyDefault(kLastReceiptKey, kRenewReceiptKey);
  copyDefault(kLastPhoneNumKey, kRenewPhoneNumKey);
  copyDefault(kLastOrderIdKey, kRenewOrderIdKey);
  copyDefault(kLastTransationIdKey, kRenewTransationIdKey);
  auto& defaults = fnd::UserDefaults::standard();
  // The originals go only after all four copies are made, which makes this a move. A second call
  // in a row finds no originals, and copyDefault then removes the renewal values too.
  for (const char* key : {kLastReceiptKey, kLastPhoneNumKey, kLastOrderIdKey, kLastTransationIdKey})
    defaults.remove(key);
  defaults.synchronize();
}

void CBiOSStoreManager::removeReceipt() {
  auto& defaults = fnd::UserDefaults::standard();
  // Clears the "last" set only; what copyLastReceipt moved to the "renew" keys survives.
  for (const char* key : {kLastReceiptKey, kLastPhoneNumKey, kLastOrderIdKey, kLastTransationIdKey})
    defaults.remove(key);
  defaults.synchronize();
}

void CBiOSStoreManager::removeRenewReceipt() {
  auto& defaults = fnd::UserDefaults::standard();
  for (const char* key : {kRenewReceiptKey, kRenewPhoneNumKey, kRenewOrderIdKey, kRenewTransationIdKey})
    defaults.remove(key);
  defaults.synchronize();
}

void CBiOSStoreManager::recoverContent() {
  // A missing receipt becomes "", which encode() returns as "", so the notifications below go out
  // either way. The stored renewal values are not removed here.
  const std::string receipt = fnd::UserDefaults::standard().bytes(kRenewReceiptKey).value_or("");
  const std::string text = encode(reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size());
  post(kStartDownload);
  provideContent(text, true);
  post(kStopPurchase);
}

void CBiOSStoreManager::provideContent(const std::string&, bool) { post(kStopPurchase); }

std::string CBiOSStoreManager::encode(const unsigned char* input, std::size_t length) {
  // The null check comes first because a string_view over a null pointer with a non-zero length is
  // undefined. As an example of the result, the single byte "M" becomes "TQ==".
  if (!input || length == 0) return {};
  return fnd::base64Encode(std::string_view(reinterpret_cast<const char*>(input), length));
}
