/*
 * Sells products without a real shop: it answers product requests, creates transactions and
 * reports them to observers. Facts that must outlast a run, such as the transaction queue, the
 * next serial number and the earlier purchases, are stored through one OutsideApp. QueueState
 * holds only what belongs to this run. A payment or restore stores its transactions with enqueue,
 * post collects the events, and flush hands them to the observers on a later turn of the main run
 * loop. A transaction stays stored until finishTransaction removes it, so an unfinished one is
 * reported again in the next run.
 */
#include "platform/outside/Store.hpp"

#include <algorithm>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/outside/OutsideApp.hpp"

namespace outside {
namespace {

OutsideApp& storeApp() {
  static OutsideApp app("Store", "zevo.outside.store");
  return app;
}

// The price is in fen, a hundredth of a yuan, so 1800 means 18 yuan.
StoreProduct defaultProduct() {
  return {StoreStandin::kDefaultProduct, "QN702院线包月",
          "订购QN702院线包月，海量独家首播内容，集合国内院线近2000部电影，会员不限次观看", 1800};
}

fnd::Json productJson(const StoreProduct& p) {
  return {{"id", p.productIdentifier},
          {"title", p.localizedTitle},
          {"description", p.localizedDescription},
          {"price", p.priceFen}};
}

// Anything but an array gives no products. A missing field becomes empty or 0 and the product is
// still listed, while entries that are not objects are skipped.
std::vector<StoreProduct> productsOf(const fnd::Json& list) {
  std::vector<StoreProduct> out;
  if (!list.is_array()) return out;
  for (const auto& p : list)
    if (p.is_object())
      out.push_back({fnd::json::string(p, "id").value_or(""), fnd::json::string(p, "title").value_or(""),
                     fnd::json::string(p, "description").value_or(""),
                     static_cast<long>(fnd::json::integer(p, "price").value_or(0))});
  return out;
}

// The receipt is stored as base64 because it is a string of bytes, and JSON text cannot hold
// arbitrary ones. The error keys are written only when there is an error, and transactionOf uses
// errorCode to tell the cases apart.
fnd::Json transactionJson(const StoreTransaction& t) {
  fnd::Json j = {{"id", t.transactionIdentifier},
                 {"state", static_cast<int>(t.transactionState)},
                 {"product", t.productIdentifier},
                 {"receipt", fnd::base64Encode(t.transactionReceipt)}};
  if (t.error) {
    j["errorCode"] = t.error->code;
    j["errorText"] = t.error->description;
  }
  return j;
}

// Gives null for an entry that cannot be used: not an object, without an id, or with a state
// beyond Deferred, the highest value accepted. The range is checked before the cast so that a file
// edited by hand cannot yield an invalid enum value. A receipt that does not decode becomes empty
// and the entry is kept.
StoreTransactionRef transactionOf(const fnd::Json& j) {
  if (!j.is_object()) return nullptr;
  auto t = std::make_shared<StoreTransaction>();
  t->transactionIdentifier = fnd::json::string(j, "id").value_or("");
  const long long state = fnd::json::integer(j, "state").value_or(0);
  if (state < 0 || state > static_cast<int>(StoreTransactionState::Deferred) || t->transactionIdentifier.empty())
    return nullptr;
  t->transactionState = static_cast<StoreTransactionState>(state);
  t->productIdentifier = fnd::json::string(j, "product").value_or("");
  t->transactionReceipt = fnd::base64Decode(fnd::json::string(j, "receipt").value_or("")).valueOr("");
  if (auto code = fnd::json::integer(j, "errorCode"))
    t->error = StoreError{static_cast<int>(*code), fnd::json::string(j, "errorText").value_or("")};
  return t;
}

std::string errorText(int code) {
  if (code == StorePaymentQueue::kErrorPaymentCancelled) return "付款已取消";
  return "无法完成购买（错误 " + std::to_string(code) + "）";
}

const StoreError kNoConnection{StorePaymentQueue::kErrorUnknown, "无法连接到商店"};

// What the queue keeps in memory for the home it serves: its observers, the events not yet
// delivered, and the transactions already reported in this run.
struct QueueState {
  struct Event {
    enum class Kind { Transaction, RestoreFinished, RestoreFailed } kind;
    StoreTransactionRef transaction;
  };
  std::vector<std::weak_ptr<StoreTransactionObserver>> observers;
  std::vector<Event> events;
  // Ids are added when an event is posted, not when it is delivered, so adding an observer in
  // between does not queue the same transaction again.
  std::set<std::string> reported;
  bool flushPosted = false;
  std::uint64_t generation = 0;
};

// The check runs on each access, so callers need no reset of their own. References stay valid over
// a reset, because the same static object is assigned anew.
QueueState& queueState() {
  static QueueState state;
  // A new home is another device: nothing of the old one carries over.
  if (state.generation != fnd::AppHome::generation()) {
    state = QueueState{};
    state.generation = fnd::AppHome::generation();
  }
  return state;
}

// Drops expired observers, then returns strong pointers to the rest. The copy keeps them alive
// during the callbacks and lets a callback add or remove observers without disturbing the caller's
// loop.
std::vector<std::shared_ptr<StoreTransactionObserver>> liveObservers() {
  auto& q = queueState();
  std::erase_if(q.observers, [](const auto& w) { return w.expired(); });
  std::vector<std::shared_ptr<StoreTransactionObserver>> out;
  for (const auto& w : q.observers)
    if (auto o = w.lock()) out.push_back(o);
  return out;
}

// Delivers the waiting events: the transactions together as one update, then the ends of the
// restores in order.
void flush() {
  // The flag is cleared and the events are moved out before any observer is called. A callback
  // that makes a payment therefore fills a fresh list and posts another flush, instead of changing
  // the list being walked.
  auto& q = queueState();
  q.flushPosted = false;
  auto events = std::move(q.events);
  q.events.clear();
  std::vector<StoreTransactionRef> batch;
  for (const auto& e : events)
    if (e.kind == QueueState::Event::Kind::Transaction) batch.push_back(e.transaction);
  if (!batch.empty()) {
    const auto observers = liveObservers();
    // Nobody heard them: they stay in the queue for the next observer, as any unfinished one does.
    if (observers.empty())
      for (const auto& t : batch) q.reported.erase(t->transactionIdentifier);
    for (const auto& o : observers) o->paymentQueueUpdatedTransactions(batch);
  }
  for (const auto& e : events) {
    if (e.kind == QueueState::Event::Kind::Transaction) continue;
    // The observers are fetched again for each event, so one that removed itself while handling
    // the batch is not told about the restore. With no observers the end of a restore is simply
    // lost, as it is not stored.
    for (const auto& o : liveObservers()) {
      if (e.kind == QueueState::Event::Kind::RestoreFinished)
        o->paymentQueueRestoreCompletedTransactionsFinished();
      else
        o->paymentQueueRestoreCompletedTransactionsFailed(kNoConnection);
    }
  }
}

// One flush serves all the events posted before it runs: a restore of three purchases posts four
// events, delivered as one update of three transactions and then the finish. The generation is
// compared when the task runs, so a flush posted for an old home does nothing under a new one.
void post(QueueState::Event event) {
  auto& q = queueState();
  if (event.transaction) q.reported.insert(event.transaction->transactionIdentifier);
  q.events.push_back(std::move(event));
  if (q.flushPosted) return;
  q.flushPosted = true;
  const auto generation = q.generation;
  fnd::RunLoop::main().post([generation] {
    if (queueState().generation == generation) flush();
  });
}

// A new transaction, kept in the queue until it is finished, and reported.
void enqueue(StoreTransactionState state, const std::string& product, std::string receipt = {},
             std::optional<StoreError> error = std::nullopt) {
  auto t = std::make_shared<StoreTransaction>();
  // The first serial is 1, which gives the id 1000000001. The counter is stored and never goes
  // back here, so finishing a transaction does not free its id.
  const long long serial = storeApp().number("nextTransaction", 1);
  storeApp().setNumber("nextTransaction", serial + 1);
  t->transactionIdentifier = std::to_string(1000000000LL + serial);
  t->transactionState = state;
  t->productIdentifier = product;
  t->transactionReceipt = receipt.empty() && (state == StoreTransactionState::Purchased)
                              ? StoreStandin::receiptFor(product, t->transactionIdentifier)
                              : std::move(receipt);
  t->error = std::move(error);
  // The transaction is stored before it is posted, so it is not lost if the program ends before
  // the flush.
  fnd::Json queue = storeApp().value("queue");
  if (!queue.is_array()) queue = fnd::Json::array();
  queue.push_back(transactionJson(*t));
  storeApp().setValue("queue", queue);
  post({QueueState::Event::Kind::Transaction, t});
}

}  // namespace

const char* const StoreStandin::kDefaultProduct = "cn.zevo.qn702.monthly";

StorePaymentQueue& StorePaymentQueue::defaultQueue() {
  static StorePaymentQueue queue;
  return queue;
}

bool StorePaymentQueue::canMakePayments() { return storeApp().flag("canPay", true); }

// Adding the same observer twice has no effect. Stored transactions are posted only if they were
// not yet reported in this run, so a second observer does not hear of those the first already
// received. What is posted goes to all live observers, not just the new one.
void StorePaymentQueue::addTransactionObserver(const std::shared_ptr<StoreTransactionObserver>& observer) {
  if (!observer) return;
  auto& q = queueState();
  const auto live = liveObservers();
  if (std::find(live.begin(), live.end(), observer) != live.end()) return;
  q.observers.push_back(observer);
  // Transactions left in the queue (by an earlier run, or before anyone observed) reach it now.
  for (const auto& t : transactions())
    if (!q.reported.count(t->transactionIdentifier)) post({QueueState::Event::Kind::Transaction, t});
}

// The pointer is only compared, never followed. Expired entries are removed too, which covers an
// observer whose last owner has already let go.
void StorePaymentQueue::removeTransactionObserver(const StoreTransactionObserver* observer) {
  std::erase_if(queueState().observers, [observer](const auto& w) {
    auto o = w.lock();
    return !o || o.get() == observer;
  });
}

std::size_t StorePaymentQueue::observerCount() const { return liveObservers().size(); }

// The request is recorded whatever the outcome, and the outcome None leaves it at that: no
// transaction and no event.
void StorePaymentQueue::addPayment(const StoreProduct& product) {
  const std::string& id = product.productIdentifier;
  storeApp().record({{{"kind", "payment"}, {"product", id}}, {}});
  const auto outcome = static_cast<StoreStandin::Outcome>(
      storeApp().number("outcome", static_cast<long long>(StoreStandin::Outcome::Purchased)));
  switch (outcome) {
    case StoreStandin::Outcome::Purchased: {
      // This only looks at the next serial; enqueue takes the same one a moment later. Nothing
      // between the two may create a transaction, or the receipt would name another id than the
      // transaction carries.
      const long long serial = storeApp().number("nextTransaction", 1);
      const std::string receipt = StoreStandin::receiptFor(id, std::to_string(1000000000LL + serial));
      // The purchase is added to the stored list so that a later restore returns it with the same
      // receipt. While no list is stored, earlierPurchases supplies the default purchase, so the
      // first payment saves two entries.
      auto purchases = StoreStandin::earlierPurchases();
      purchases.push_back({id, receipt});
      StoreStandin::setEarlierPurchases(purchases);
      enqueue(StoreTransactionState::Purchased, id, receipt);
      break;
    }
    case StoreStandin::Outcome::Failed: {
      // The code is read only for this outcome.
      const int code = static_cast<int>(storeApp().number("errorCode", kErrorUnknown));
      enqueue(StoreTransactionState::Failed, id, {}, StoreError{code, errorText(code)});
      break;
    }
    case StoreStandin::Outcome::Restored: {
      const long long serial = storeApp().number("nextTransaction", 1);
      enqueue(StoreTransactionState::Restored, id, StoreStandin::receiptFor(id, std::to_string(1000000000LL + serial)));
      break;
    }
    case StoreStandin::Outcome::Deferred:
      enqueue(StoreTransactionState::Deferred, id);
      break;
    case StoreStandin::Outcome::None:
      break;
  }
}

// Removal goes by id, so a copy of the transaction works as well as the delivered object, and an
// unknown id changes nothing. One that is still Purchasing cannot be finished and stays in the
// queue.
void StorePaymentQueue::finishTransaction(const StoreTransaction& transaction) {
  if (transaction.transactionState == StoreTransactionState::Purchasing) return;
  fnd::Json queue = storeApp().value("queue");
  if (!queue.is_array()) return;
  fnd::Json kept = fnd::Json::array();
  for (const auto& t : queue)
    if (fnd::json::string(t, "id").value_or("") != transaction.transactionIdentifier) kept.push_back(t);
  storeApp().setValue("queue", kept);
}

// Each earlier purchase comes back as a new transaction with a new id but its old receipt, so
// restoring twice queues them twice. The finish event is posted even when there was nothing to
// restore. A failing restore creates no transactions.
void StorePaymentQueue::restoreCompletedTransactions() {
  storeApp().record({{{"kind", "restore"}}, {}});
  if (storeApp().flag("restoreFails", false)) {
    post({QueueState::Event::Kind::RestoreFailed, nullptr});
    return;
  }
  for (const auto& p : StoreStandin::earlierPurchases())
    enqueue(StoreTransactionState::Restored, p.productIdentifier, p.receipt);
  post({QueueState::Event::Kind::RestoreFinished, nullptr});
}

// The objects are built anew from the stored JSON on each call, so compare them by id and not by
// pointer. Entries that cannot be read are left out.
std::vector<StoreTransactionRef> StorePaymentQueue::transactions() const {
  std::vector<StoreTransactionRef> out;
  const fnd::Json queue = storeApp().value("queue");
  if (!queue.is_array()) return out;
  for (const auto& j : queue)
    if (auto t = transactionOf(j)) out.push_back(t);
  return out;
}

// The constructor is not open to make_shared, hence the plain new. The object must be owned by a
// shared_ptr because start calls shared_from_this.
std::shared_ptr<StoreProductsRequest> StoreProductsRequest::make(std::set<std::string> productIdentifiers) {
  return std::shared_ptr<StoreProductsRequest>(new StoreProductsRequest(std::move(productIdentifiers)));
}

// The task holds the request itself, so a caller may let go of it after start, but it holds the
// delegate weakly. Nothing is reported if the request was cancelled, the delegate is gone or the
// home has changed by then. The settings are read when the answer is given, so changes made after
// start still count.
void StoreProductsRequest::start() {
  fnd::Json ids = fnd::Json::array();
  for (const auto& id : identifiers_) ids.push_back(id);
  storeApp().record({{{"kind", "products"}, {"identifiers", ids}}, {}});
  const auto generation = fnd::AppHome::generation();
  fnd::RunLoop::main().post([self = shared_from_this(), generation] {
    auto delegate = self->delegate_.lock();
    if (self->cancelled_ || !delegate || generation != fnd::AppHome::generation()) return;
    if (storeApp().flag("requestFails", false)) {
      delegate->requestDidFailWithError(*self, kNoConnection);
      return;
    }
    std::vector<StoreProduct> products;
    // A set answer is returned as it is, whatever identifiers were asked for. Otherwise the
    // catalogue is filtered, and unknown identifiers are silently left out.
    const fnd::Json answer = storeApp().value("productsAnswer");
    if (answer.is_array()) {
      products = productsOf(answer);
    } else {
      for (const auto& p : StoreStandin::catalogue())
        if (self->identifiers_.count(p.productIdentifier)) products.push_back(p);
    }
    delegate->productsRequestDidReceiveResponse(*self, products);
    // The delegate may cancel the request from inside the first callback, so the flag is checked
    // again.
    if (!self->cancelled_) delegate->requestDidFinish(*self);
  });
}

void StoreStandin::setCanMakePayments(bool allowed) { storeApp().setFlag("canPay", allowed); }

void StoreStandin::setCatalogue(const std::vector<StoreProduct>& products) {
  fnd::Json list = fnd::Json::array();
  for (const auto& p : products) list.push_back(productJson(p));
  storeApp().setValue("catalogue", list);
}

// An absent list means the one default product, while a stored empty list means an empty shop.
std::vector<StoreProduct> StoreStandin::catalogue() {
  const fnd::Json list = storeApp().value("catalogue");
  if (!list.is_array()) return {defaultProduct()};
  return productsOf(list);
}

// No value is stored as JSON null, which start does not see as an array, so the catalogue is used
// again. An empty vector is different: it makes the answer contain no products.
void StoreStandin::setProductsAnswer(const std::optional<std::vector<StoreProduct>>& products) {
  if (!products) {
    storeApp().setValue("productsAnswer", nullptr);
    return;
  }
  fnd::Json list = fnd::Json::array();
  for (const auto& p : *products) list.push_back(productJson(p));
  storeApp().setValue("productsAnswer", list);
}

void StoreStandin::setProductsRequestFails(bool fails) { storeApp().setFlag("requestFails", fails); }

void StoreStandin::setOutcome(Outcome outcome, int errorCode) {
  storeApp().setNumber("outcome", static_cast<long long>(outcome));
  storeApp().setNumber("errorCode", errorCode);
}

void StoreStandin::setEarlierPurchases(const std::vector<Purchase>& purchases) {
  fnd::Json list = fnd::Json::array();
  for (const auto& p : purchases) list.push_back({{"product", p.productIdentifier}, {"receipt", fnd::base64Encode(p.receipt)}});
  storeApp().setValue("purchases", list);
}

// Until a list is stored, one purchase of the default product is assumed, so a restore finds
// something on a new home. Its id 1000000000 is just below the first one enqueue gives. Storing an
// empty list is the way to have nothing to restore.
std::vector<StoreStandin::Purchase> StoreStandin::earlierPurchases() {
  const fnd::Json list = storeApp().value("purchases");
  if (!list.is_array()) return {{kDefaultProduct, receiptFor(kDefaultProduct, "1000000000")}};
  std::vector<Purchase> out;
  for (const auto& p : list)
    if (p.is_object())
      out.push_back({fnd::json::string(p, "product").value_or(""),
                     fnd::base64Decode(fnd::json::string(p, "receipt").value_or("")).valueOr("")});
  return out;
}

void StoreStandin::setRestoreFails(bool fails) { storeApp().setFlag("restoreFails", fails); }

std::vector<std::string> StoreStandin::payments() {
  std::vector<std::string> out;
  for (const auto& r : storeApp().records())
    if (fnd::json::string(r.fields, "kind").value_or("") == "payment")
      out.push_back(fnd::json::string(r.fields, "product").value_or(""));
  return out;
}

// One set per request, in the order they were started; a request for no identifiers gives an empty
// set.
std::vector<std::set<std::string>> StoreStandin::productsRequests() {
  std::vector<std::set<std::string>> out;
  for (const auto& r : storeApp().records()) {
    if (fnd::json::string(r.fields, "kind").value_or("") != "products") continue;
    std::set<std::string> ids;
    if (const fnd::Json* list = fnd::json::array(r.fields, "identifiers"))
      for (const auto& id : *list)
        if (id.is_string()) ids.insert(id.get<std::string>());
    out.push_back(std::move(ids));
  }
  return out;
}

// Failed restores are counted too, as the record is written before the outcome is known.
int StoreStandin::restoreRequests() {
  int n = 0;
  for (const auto& r : storeApp().records())
    if (fnd::json::string(r.fields, "kind").value_or("") == "restore") ++n;
  return n;
}

// The receipt holds the current time, so two calls with the same ids can differ. A caller that
// needs one receipt in two places, as addPayment does, must build it once and pass it on.
std::string StoreStandin::receiptFor(const std::string& productIdentifier, const std::string& transactionIdentifier) {
  return fnd::json::dump({{"store", "zevo-standin"},
                          {"product-id", productIdentifier},
                          {"transaction-id", transactionIdentifier},
                          {"purchase-date", static_cast<long long>(fnd::Clock::nowSeconds())}});
}

}  // namespace outside
