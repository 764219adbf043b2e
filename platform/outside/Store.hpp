#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace outside {

// The phone's application store as the client buys through it: a products request that looks
// product identifiers up in the catalogue, and the payment queue that takes payments, restores
// earlier purchases and reports transactions to its observers.
//
// The store itself is a stand-in (its state under Library/Outside/Store, set by StoreStandin):
// what a payment ends as, whether the device may pay, the catalogue and the earlier purchases.
// Every answer comes on a later turn of the main run loop. Transactions made on one turn reach
// the observers together, as one update. A transaction stays in the queue, also over a restart
// of the program, until the client finishes it; an observer added later is told of those it
// has not seen yet.

struct StoreError {
  int code = 0;
  std::string description;
};

struct StoreProduct {
  std::string productIdentifier;
  std::string localizedTitle;
  std::string localizedDescription;
  long priceFen = 0;
};

enum class StoreTransactionState { Purchasing, Purchased, Failed, Restored, Deferred };

struct StoreTransaction {
  std::string transactionIdentifier;
  StoreTransactionState transactionState = StoreTransactionState::Purchasing;
  // The product identifier of the transaction's payment.
  std::string productIdentifier;
  // The receipt bytes of a purchased or restored transaction; empty otherwise.
  std::string transactionReceipt;
  // Set on a failed transaction.
  std::optional<StoreError> error;
};
using StoreTransactionRef = std::shared_ptr<const StoreTransaction>;

class StoreTransactionObserver {
 public:
  virtual ~StoreTransactionObserver() = default;
  virtual void paymentQueueUpdatedTransactions(const std::vector<StoreTransactionRef>& transactions) = 0;
  virtual void paymentQueueRestoreCompletedTransactionsFinished() {}
  virtual void paymentQueueRestoreCompletedTransactionsFailed(const StoreError& /*error*/) {}
};

class StorePaymentQueue {
 public:
  // Error codes of a failed transaction: the user cancelled the payment sheet, or anything else.
  static constexpr int kErrorUnknown = 0;
  static constexpr int kErrorPaymentCancelled = 2;

  static StorePaymentQueue& defaultQueue();
  // Whether this device may make payments.
  static bool canMakePayments();

  // Observers are held weakly; adding one twice keeps one entry.
  void addTransactionObserver(const std::shared_ptr<StoreTransactionObserver>& observer);
  void removeTransactionObserver(const StoreTransactionObserver* observer);
  std::size_t observerCount() const;

  // A payment for one unit of the product.
  void addPayment(const StoreProduct& product);
  // Takes the transaction out of the queue; a purchasing one stays.
  void finishTransaction(const StoreTransaction& transaction);
  // Every earlier purchase comes back as a restored transaction, then the restore's end.
  void restoreCompletedTransactions();
  // The transactions not yet finished.
  std::vector<StoreTransactionRef> transactions() const;

 private:
  StorePaymentQueue() = default;
};

class StoreProductsRequest;

class StoreProductsRequestDelegate {
 public:
  virtual ~StoreProductsRequestDelegate() = default;
  virtual void productsRequestDidReceiveResponse(StoreProductsRequest& request,
                                                 const std::vector<StoreProduct>& products) = 0;
  // After the response.
  virtual void requestDidFinish(StoreProductsRequest& /*request*/) {}
  virtual void requestDidFailWithError(StoreProductsRequest& /*request*/, const StoreError& /*error*/) {}
};

// Asks the catalogue for the products of a set of identifiers. The delegate is held weakly; a
// started request keeps itself alive until it has answered.
class StoreProductsRequest : public std::enable_shared_from_this<StoreProductsRequest> {
 public:
  static std::shared_ptr<StoreProductsRequest> make(std::set<std::string> productIdentifiers);

  void setDelegate(std::weak_ptr<StoreProductsRequestDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::set<std::string>& productIdentifiers() const { return identifiers_; }
  void start();
  // No answer comes after this.
  void cancel() { cancelled_ = true; }

 private:
  explicit StoreProductsRequest(std::set<std::string> ids) : identifiers_(std::move(ids)) {}
  std::set<std::string> identifiers_;
  std::weak_ptr<StoreProductsRequestDelegate> delegate_;
  bool cancelled_ = false;
};

// Setting up the stand-in (tests and demos). A store that was never set up may take payments,
// sells one product (kDefaultProduct, the monthly package) and has one earlier purchase of it.
class StoreStandin {
 public:
  enum class Outcome { Purchased, Failed, Restored, Deferred, None };
  struct Purchase {
    std::string productIdentifier;
    std::string receipt;
  };
  static const char* const kDefaultProduct;

  static void setCanMakePayments(bool allowed);
  static void setCatalogue(const std::vector<StoreProduct>& products);
  static std::vector<StoreProduct> catalogue();
  // Answers these products to every products request, whatever it asked for; nullopt goes
  // back to the catalogue.
  static void setProductsAnswer(const std::optional<std::vector<StoreProduct>>& products);
  static void setProductsRequestFails(bool fails);
  // What the next payments end as; a failure carries `errorCode`.
  static void setOutcome(Outcome outcome, int errorCode = StorePaymentQueue::kErrorUnknown);
  static void setEarlierPurchases(const std::vector<Purchase>& purchases);
  static std::vector<Purchase> earlierPurchases();
  static void setRestoreFails(bool fails);

  // What the client asked: the product identifiers of the payments added and of the products
  // requests, oldest first, and how many restores it asked for.
  static std::vector<std::string> payments();
  static std::vector<std::set<std::string>> productsRequests();
  static int restoreRequests();

  // The receipt the stand-in issues for a purchase.
  static std::string receiptFor(const std::string& productIdentifier, const std::string& transactionIdentifier);
};

}  // namespace outside
