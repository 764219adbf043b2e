// The store against the phone store's stand-in: the product request and its answers, the
// payment queue's updates by transaction state, the purchasing marks, the receipt keys, the
// facade's dialogs, and a purchase that outlives the process.
#include <gtest/gtest.h>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/Store.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/commerce/CBDialogManager.hpp"
#include "src/commerce/CBSingleton.hpp"
#include "src/commerce/CBStoreManager.hpp"
#include "src/commerce/CBSystemDialog.hpp"
#include "src/commerce/CBiOSDialogView.hpp"
#include "src/commerce/CBiOSStoreManager.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "tests/src/commerce/StoreNotices.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::StorePaymentQueue;
using outside::StoreProduct;
using outside::StoreStandin;
using outside::StoreTransactionState;
using StoreOutcome = outside::StoreStandin::Outcome;

constexpr const char* kMonthly = "cn.zevo.qn702.monthly";

// Gives each test a manager of its own and a recorder of the store's notifications, while the
// facade and the dialog manager are singletons that live on from test to test and so have to be
// put back by hand.
class StoreTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    // The stand-in's receipts carry the time of purchase.
    useManualClock();
    store = CBiOSStoreManager::alloc();
    // The facade's count of purchases outlives a test: the case of the failing request ends with
    // purchasing() at 1. Ending the request here keeps that from reaching the next test.
    facade().requestFinished();
    recorder = std::make_unique<shopt::StoreNotices>();
  }
  void TearDown() override {
    store.reset();
    recorder.reset();
    // The dialog manager is a singleton, so a dialog registered by one test would still be the
    // current one in the next, and the dialog test below starts by expecting none.
    CBSingleton<CBDialogManager>::instance().registerDialog(nullptr);
    zt::UiTest::TearDown();
  }

  static CBStoreManager& facade() { return CBSingleton<CBStoreManager>::instance(); }
  static fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
  static bool purchasingMark() { return defaults().boolForKey("IsIapPurChaseing"); }
  static std::string lastReceipt() { return defaults().bytes("lastReceipt").value_or("<none>"); }
  static std::string alertText() {
    auto alert = ui::AlertView::visibleAlert();
    return alert ? alert->title() + "|" + alert->message() : "";
  }
  // Buys through the facade, as the purchase window does, and waits for the request to finish or fail.
  void buy(const std::string& product) {
    // The facade is not the one to set this mark here; the helper sets it first, so that a test
    // can tell whether the end of the purchase cleared it.
    defaults().setBool("IsIapPurChaseing", true);
    facade().initialStore();
    facade().buy(product);
    // Any of three ends will do, because no single one covers all purchases: a failing request
    // posts stopPurchase but leaves the count at 1, and a deferred payment posts neither
    // notification, so only the count at 0 ends its wait.
    ASSERT_TRUE(runUntil([&] { return notices().count("stopPurchase") + notices().count("gotrecipt") > 0 ||
                                      facade().purchasing() == 0; }));
    settle();
  }
  // Waits until the queue has nothing the client has not finished, but the transactions named.
  void waitForQueue(std::size_t unfinished = 0) {
    // A transaction stays in the queue until it is finished, so 0 means all were finished, and a
    // deferred payment needs 1. A failed wait returns from this helper only; the test itself goes
    // on.
    ASSERT_TRUE(runUntil([&] { return StorePaymentQueue::defaultQueue().transactions().size() == unfinished; }));
    settle();
  }

  std::shared_ptr<CBiOSStoreManager> store;
  // Made once the test's notification centre is in place.
  std::unique_ptr<shopt::StoreNotices> recorder;
  shopt::StoreNotices& notices() { return *recorder; }
};

// What one product answer ends as: the payment added, what the user sees, the notifications,
// and the two purchasing marks.
struct AnswerCase {
  const char* name;
  // An empty list is an answer without products; no list at all goes with the request that fails.
  std::optional<std::vector<StoreProduct>> answer;
  bool requestFails;
  bool loginGM;
  std::vector<std::string> payments;
  std::string alert;
  // Leaves out gotrecipt, which the test checks and takes off the list before it compares the
  // rest.
  std::vector<std::string> posted;
  // This stored mark and the facade's count below move separately. With LoginGM the mark stays set
  // while the count is 0; when the request fails the mark is cleared while the count stays 1.
  bool purchasingMark;
  int facadePurchasing;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ProductAnswerTest : public StoreTest, public testing::WithParamInterface<AnswerCase> {};

// Differs from the product the test asks for and stands first in the answer, so a payment for it
// shows that the position decides and not the id.
const StoreProduct kFirst{"cn.zevo.first", "首部", "", 600};
const StoreProduct kSecond{kMonthly, "包月", "", 1800};

// Only the first case leads to a payment. The LoginGM case ends without an alert or stopPurchase,
// and the last two each end with an alert and stopPurchase.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProductAnswerTest,
    testing::Values(AnswerCase{"several products: the first is bought, whatever was asked", std::vector{kFirst, kSecond},
                               false, false, {"cn.zevo.first"}, "", {"startPurchase=-", "startDownload=-"}, false, 0},
                    AnswerCase{"LoginGM: the answer is passed over", std::vector{kFirst}, false, true, {}, "",
                               {"startPurchase=-"}, true, 0},
                    AnswerCase{"no product", std::vector<StoreProduct>{}, false, false, {}, "提示|未能获取到产品列表！",
                               {"startPurchase=-", "stopPurchase=-"}, false, 0},
                    AnswerCase{"the request fails", std::nullopt, true, false, {}, "提示|当前网络繁忙，请稍后再试",
                               {"startPurchase=-", "stopPurchase=-"}, false, 1}));

// Sends each answer through the whole purchase and compares every visible effect, so a case also
// fails on an alert, a payment or a notification it does not name.
TEST_P(ProductAnswerTest, DecidesThePaymentTheAlertAndTheMarks) {
  const AnswerCase& c = GetParam();
  StoreStandin::setProductsAnswer(c.answer);
  StoreStandin::setProductsRequestFails(c.requestFails);
  defaults().setBool("LoginGM", c.loginGM);
  buy(kMonthly);
  // Without a payment there is no transaction to wait for; buy has already waited for the
  // request's end.
  if (!c.payments.empty()) waitForQueue();
  EXPECT_EQ(StoreStandin::productsRequests(), std::vector<std::set<std::string>>{{kMonthly}});
  EXPECT_EQ(StoreStandin::payments(), c.payments);
  EXPECT_EQ(alertText(), c.alert);
  auto posted = notices().posted;
  if (!c.payments.empty()) {
    // Stops the test here on any other count, since posted[2] is read next and would lie outside a
    // shorter list.
    ASSERT_EQ(posted.size(), 3u);
    // The first transaction of a test has the number 1000000001, which lets the receipt be worked
    // out beforehand.
    EXPECT_EQ(posted[2], "gotrecipt=" + StoreStandin::receiptFor("cn.zevo.first", "1000000001"));
    posted.pop_back();
  }
  EXPECT_EQ(posted, c.posted);
  EXPECT_EQ(purchasingMark(), c.purchasingMark);
  EXPECT_EQ(facade().purchasing(), c.facadePurchasing);
  EXPECT_EQ(shopt::hudText(window()), "") << "the spinner is gone";
}

// Covers both ways a manager becomes an observer, by initialStore and by an answer that adds a
// payment, and checks that neither registers a second time.
TEST_F(StoreTest, TheManagerObservesTheQueueOnce) {
  store->initialStore();
  store->initialStore();
  EXPECT_TRUE(store->isAddObserver());
  EXPECT_EQ(StorePaymentQueue::defaultQueue().observerCount(), 1u);
  // An answer that adds a payment after initialStore adds no second observer.
  buy(kMonthly);
  waitForQueue();
  EXPECT_EQ(StorePaymentQueue::defaultQueue().observerCount(), 1u);
  EXPECT_EQ(notices().count("gotrecipt"), 1);

  // Without initialStore, the answer that adds the payment makes it an observer.
  store = CBiOSStoreManager::alloc();
  EXPECT_FALSE(store->isAddObserver());
  store->buy(kMonthly);
  waitForQueue();
  EXPECT_TRUE(store->isAddObserver());
  // Still 1 although a second manager now observes: the one that was replaced above no longer
  // counts.
  EXPECT_EQ(StorePaymentQueue::defaultQueue().observerCount(), 1u);
  // The recorder counts over the whole test, so this is one receipt from each of the two
  // purchases.
  EXPECT_EQ(notices().count("gotrecipt"), 2);
}

TEST_F(StoreTest, OneUpdateHandsOnEveryReceiptInOrder) {
  StoreStandin::setEarlierPurchases({{"cn.zevo.old", "old receipt"}});
  store->initialStore();
  defaults().setBool("IsIapPurChaseing", true);
  // A second observer beside the manager that keeps only the size of each update, because the
  // notifications alone cannot tell one update of two transactions from two updates of one.
  struct Updates : outside::StoreTransactionObserver {
    std::vector<std::size_t> sizes;
    void paymentQueueUpdatedTransactions(const std::vector<outside::StoreTransactionRef>& t) override {
      sizes.push_back(t.size());
    }
  };
  auto updates = std::make_shared<Updates>();
  StorePaymentQueue::defaultQueue().addTransactionObserver(updates);
  // A restore and a payment on one turn reach the manager as one update.
  StorePaymentQueue::defaultQueue().restoreCompletedTransactions();
  StorePaymentQueue::defaultQueue().addPayment({kMonthly, "包月", "", 1800});
  waitForQueue();
  // The payment comes after the restored purchase, so its number ends in 2 and not in 1.
  const std::string bought = StoreStandin::receiptFor(kMonthly, "1000000002");
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startDownload=-", "gotrecipt=old receipt", "startDownload=-",
                                                       "gotrecipt=" + bought}));
  // There is one key for the receipt, so the later one has replaced "old receipt".
  EXPECT_EQ(lastReceipt(), bought);
  // One entry of 2 is a single update with both transactions; two separate updates would have
  // given 1 and 1.
  EXPECT_EQ(updates->sizes, std::vector<std::size_t>{2});
  EXPECT_FALSE(purchasingMark()) << "the restore's end clears the mark";
}

// The purchasing mark after each way a purchase or a restore can end.
struct MarkCase {
  const char* name;
  // Without a value the case is a restore, and then only restoreFails counts. With a value it is a
  // payment, and then only the code goes with it.
  std::optional<StoreOutcome> payment;
  int code;
  bool restoreFails;
  bool mark;
};
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class PurchasingMarkTest : public StoreTest, public testing::WithParamInterface<MarkCase> {};

// A restored payment and a deferred one both leave the mark set, but for different reasons in the
// queue: the restored transaction is finished all the same, while the deferred one stays there.
INSTANTIATE_TEST_SUITE_P(Ends, PurchasingMarkTest,
                         testing::Values(MarkCase{"purchased", StoreOutcome::Purchased, 0, false, false},
                                         MarkCase{"failed, cancelled", StoreOutcome::Failed, 2, false, false},
                                         MarkCase{"failed", StoreOutcome::Failed, 0, false, false},
                                         MarkCase{"a payment answered as restored", StoreOutcome::Restored, 0, false, true},
                                         MarkCase{"deferred", StoreOutcome::Deferred, 0, false, true},
                                         MarkCase{"a restore that finishes", std::nullopt, 0, false, false},
                                         MarkCase{"a restore that fails", std::nullopt, 0, true, false}));

TEST_P(PurchasingMarkTest, FollowsTheEnd) {
  const MarkCase& c = GetParam();
  if (c.payment) {
    StoreStandin::setOutcome(*c.payment, c.code);
    buy(kMonthly);
    waitForQueue(*c.payment == StoreOutcome::Deferred ? 1 : 0);
  } else {
    StoreStandin::setRestoreFails(c.restoreFails);
    // The payment branch gets the mark from buy; here it has to be set by hand, or the wait below
    // would be met at once and prove nothing.
    defaults().setBool("IsIapPurChaseing", true);
    store->restoreCompletedTransactions();
    // The restore is asked for before the manager observes the queue, and its end still reaches
    // the manager and clears the mark.
    store->initialStore();
    ASSERT_TRUE(runUntil([] { return !purchasingMark(); }));
  }
  EXPECT_EQ(purchasingMark(), c.mark);
}

TEST_F(StoreTest, ADeferredTransactionIsNeitherHandledNorFinished) {
  StoreStandin::setOutcome(StoreOutcome::Deferred);
  // A failed transaction removes this key, as FailedTransactionTest shows, so its survival proves
  // that a deferred one does not go down that path.
  defaults().setString("lastOrderId", "kept");
  buy(kMonthly);
  waitForQueue(1);
  auto left = StorePaymentQueue::defaultQueue().transactions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->transactionState, StoreTransactionState::Deferred);
  // Neither stopPurchase nor gotrecipt follows the start, so to listeners the purchase is still
  // open.
  EXPECT_EQ(notices().posted, std::vector<std::string>{"startPurchase=-"});
  EXPECT_EQ(alertText(), "");
  EXPECT_TRUE(defaults().has("lastOrderId"));
}

// A failed transaction: what the user sees by its code and product, and what it always does.
struct FailureCase {
  const char* name;
  int code;
  std::string product;
  // At most one of this and the alert is filled: code 2 shows the HUD, another code shows the
  // alert, and another code without a product id shows neither.
  std::string hud;
  std::string alert;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedTransactionTest : public StoreTest, public testing::WithParamInterface<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(Codes, FailedTransactionTest,
                         testing::Values(FailureCase{"cancelled by the user", 2, kMonthly, "购买失败", ""},
                                         FailureCase{"another code", 0, kMonthly, "", "提示|交易失败 无法完成购买（错误 0）"},
                                         FailureCase{"another code, no product id", 5, "", "", ""}));

TEST_P(FailedTransactionTest, IsFinishedAndForgetsTheLastDetails) {
  const FailureCase& c = GetParam();
  StoreStandin::setOutcome(StoreOutcome::Failed, c.code);
  // The payment is made from the answered product, not from the id asked for, so this is how an
  // empty product id gets into the transaction.
  StoreStandin::setProductsAnswer(std::vector<StoreProduct>{{c.product, "包月", "", 1800}});
  defaults().setBytes("lastReceipt", "earlier");
  // Planted so that their removal can be seen; the receipt set above is planted for the opposite
  // reason, as it must outlast the failure.
  for (const char* key : {"lastPhoneNum", "lastOrderId", "lastTransationId"}) defaults().setString(key, "x");
  buy(kMonthly);
  waitForQueue();
  EXPECT_EQ(shopt::hudText(window()), c.hud);
  EXPECT_EQ(alertText(), c.alert);
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startPurchase=-", "stopPurchase=-"}));
  for (const char* key : {"lastPhoneNum", "lastOrderId", "lastTransationId"}) EXPECT_FALSE(defaults().has(key)) << key;
  EXPECT_EQ(lastReceipt(), "earlier");
}

TEST_F(StoreTest, AReceiptThatIsNotTextGoesOnWithoutObject) {
  // The bytes 0xff and 0xfe never occur in UTF-8, which makes this no text. The length is 2 for
  // them plus 8 for the rest.
  const std::string bytes("\xff\xfe receipt", 10);
  StoreStandin::setEarlierPurchases({{kMonthly, bytes}});
  store->restoreCompletedTransactions();
  store->initialStore();
  waitForQueue();
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startDownload=-", "gotrecipt=-"}));
  // Only the notification loses the receipt; the stored key keeps the bytes unchanged.
  EXPECT_EQ(lastReceipt(), bytes);
}

// A purchase the store completed while the program was killed comes to the next run's manager
// once it observes the queue, and its receipt is handed on then.
TEST_F(StoreTest, APurchaseCompletedBeforeTheProgramEndedIsHandedOnInTheNextRun) {
  store->initialStore();
  StorePaymentQueue::defaultQueue().addPayment({kMonthly, "包月", "", 1800});
  // Killed before the update came: a new run in the same home.
  store.reset();
  useBundle(bundle());
  // Takes the defaults anew, as a fresh process would, instead of going on with the values held in
  // memory.
  fnd::UserDefaults::standard().reload();
  // The transaction has outlived its manager because nobody finished it, and this is what the next
  // run is handed.
  ASSERT_EQ(StorePaymentQueue::defaultQueue().transactions().size(), 1u);
  store = CBiOSStoreManager::alloc();
  // Gives a delivery that came too early the chance to show itself before the check.
  settle();
  EXPECT_TRUE(notices().posted.empty()) << "nothing before the manager observes the queue";
  store->initialStore();
  waitForQueue();
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startDownload=-",
                                                     "gotrecipt=" + StoreStandin::receiptFor(kMonthly, "1000000001")}));
  // Finished: a third run hears nothing more.
  store.reset();
  useBundle(bundle());
  store = CBiOSStoreManager::alloc();
  store->initialStore();
  settle();
  // The recorder has listened through all the runs, so 1 is the receipt of the second run and the
  // third added none.
  EXPECT_EQ(notices().count("gotrecipt"), 1);
}

// Transactions that came while nobody observed the queue wait there, as unfinished ones do,
// and reach the manager once it observes.
TEST_F(StoreTest, TransactionsNobodyHeardReachTheNextObserver) {
  StoreStandin::setEarlierPurchases({{kMonthly, "earlier receipt"}});
  store->restoreCompletedTransactions();
  settle();
  EXPECT_TRUE(notices().posted.empty());
  // Nobody was there to finish the restored transaction, so it is still in the queue for the
  // manager that observes next.
  ASSERT_EQ(StorePaymentQueue::defaultQueue().transactions().size(), 1u);
  store->initialStore();
  waitForQueue();
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startDownload=-", "gotrecipt=earlier receipt"}));
}

TEST_F(StoreTest, ReceiptKeepingMovesAndRemovesTheKeys) {
  auto& d = defaults();
  d.setBytes("lastReceipt", "receipt-1");
  d.setString("lastPhoneNum", "13800001111");
  d.setString("lastOrderId", "order-1");
  store->copyLastReceipt();
  EXPECT_EQ(d.bytes("renewReceipt"), "receipt-1");
  EXPECT_EQ(d.string("renewPhoneNum"), "13800001111");
  EXPECT_EQ(d.string("renewOrderId"), "order-1");
  // No lastTransationId was stored, so there was nothing to move, and no empty renew key is made
  // in its place.
  EXPECT_FALSE(d.has("renewTransationId"));
  for (const char* key : {"lastReceipt", "lastPhoneNum", "lastOrderId"}) EXPECT_FALSE(d.has(key)) << key;

  store->recoverContent();
  EXPECT_EQ(notices().posted, (std::vector<std::string>{"startDownload=-", "stopPurchase=-", "stopPurchase=-"}));
  store->removeRenewReceipt();
  for (const char* key : {"renewReceipt", "renewPhoneNum", "renewOrderId"}) EXPECT_FALSE(d.has(key)) << key;

  // A second set of keys, since copyLastReceipt has moved the first away and removeReceipt would
  // have nothing left to remove.
  d.setBytes("lastReceipt", "receipt-2");
  d.setString("lastTransationId", "t-2");
  store->removeReceipt();
  EXPECT_FALSE(d.has("lastReceipt"));
  EXPECT_FALSE(d.has("lastTransationId"));
}

TEST_F(StoreTest, EncodeIsBase64WithPadding) {
  using namespace std::string_literals;
  // Covers each remainder of the length by three: one byte left over ends in two padding signs,
  // two in one, none in no padding. The s suffix keeps the zero byte of the last input, so ff fe
  // 00 is three bytes, which split into the six-bit values 63, 63, 56 and 0, or "//4A".
  const std::pair<std::string, std::string> vectors[] = {
      {""s, ""},         {"f"s, "Zg=="},         {"fo"s, "Zm8="},         {"foo"s, "Zm9v"},
      {"foob"s, "Zm9vYg=="}, {"fooba"s, "Zm9vYmE="}, {"foobar"s, "Zm9vYmFy"}, {"\xff\xfe\x00"s, "//4A"}};
  for (const auto& [bytes, text] : vectors)
    EXPECT_EQ(CBiOSStoreManager::encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), text)
        << text;
}

// The receipt is never written to the log, also with the debug log on.
TEST_F(StoreTest, NoReceiptReachesTheLog) {
  ZEVO_API_Log::showDebugInfo(true);
  StoreStandin::setEarlierPurchases({{kMonthly, "secret-receipt-7731"}});
  testing::internal::CaptureStderr();
  buy(kMonthly);
  waitForQueue();
  store->restoreCompletedTransactions();
  waitForQueue();
  // The purchase, then the restore of the earlier purchase and of this one.
  ASSERT_TRUE(runUntil([&] { return notices().count("gotrecipt") == 3; }));
  const std::string log = testing::internal::GetCapturedStderr();
  // The switch is static and would otherwise stay on for the tests that follow.
  ZEVO_API_Log::showDebugInfo(false);
  EXPECT_EQ(log.find("secret-receipt-7731"), std::string::npos) << log;
  EXPECT_EQ(log.find("transaction-id"), std::string::npos) << log;
}

TEST_F(StoreTest, WithoutPaymentsTheFacadeRegistersASilentDialog) {
  StoreStandin::setCanMakePayments(false);
  facade().buy(kMonthly);
  settle();
  EXPECT_EQ(facade().purchasing(), 0);
  // The purchase ends before the product request, so the store is not asked at all.
  EXPECT_TRUE(StoreStandin::productsRequests().empty());
  EXPECT_FALSE(ui::AlertView::visibleAlert());
  auto current = CBSingleton<CBDialogManager>::instance().currentDialog();
  ASSERT_TRUE(std::dynamic_pointer_cast<CBSystemDialog>(current));
  // The dialog was registered but never answered, so it still has no result.
  EXPECT_EQ(current->result(), kDialogResultNone);
}

// The dialog manager hands a result to the current dialog and lets it go; without one it does
// nothing. The platform alert maps its buttons to results by type.
TEST_F(StoreTest, DialogResultsReachTheCurrentDialogOnce) {
  auto& manager = CBSingleton<CBDialogManager>::instance();
  manager.alertEvent(kDialogResultOk, 0);
  EXPECT_FALSE(manager.currentDialog());

  struct Heard : CBDialog::Listener {
    // Borrowed from the test: the listener itself is moved into the dialog, so what it heard has
    // to be kept outside it.
    std::vector<std::pair<int, int>>* log;
    void dialogResult(DialogResult r, int i) override { log->push_back({r, i}); }
  };
  std::vector<std::pair<int, int>> heard;
  struct Case {
    DialogType type;
    std::vector<std::string> buttons;
    int tapped;
    DialogResult result;
  };
  // A lone button gives Ok whatever its title, even for the type whose button says Cancel. The
  // value 9 stands for a type that has no buttons of its own here and gets the single Close.
  const Case cases[] = {{kDialogTypeOkCancel, {"OK", "Cancel"}, 1, kDialogResultCancel},
                        {kDialogTypeYesNo, {"Yes", "No"}, 0, kDialogResultYes},
                        {kDialogTypeYesNo, {"Yes", "No"}, 1, kDialogResultNo},
                        {kDialogTypeCancel, {"Cancel"}, 0, kDialogResultOk},
                        {static_cast<DialogType>(9), {"Close"}, 0, kDialogResultOk}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons.back());
    heard.clear();
    auto dialog = CBSystemDialog::make();
    auto listener = std::make_unique<Heard>();
    listener->log = &heard;
    dialog->setListener(std::move(listener));
    dialog->showDialog("标题", "内容");
    ASSERT_EQ(manager.currentDialog(), dialog);
    // The alert and the registered dialog are two objects joined by the manager. Tapping Cancel,
    // the button at index 1, sets the alert's own result, and the dialog's listener then hears
    // kDialogResultCancel with 1.
    auto view = CBiOSDialogView::initWithType(c.type);
    view->showDialog("标题", "内容");
    settle();
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    for (const auto& title : c.buttons) EXPECT_TRUE(zt::findButton(ui::AlertView::visibleAlert(), title)) << title;
    ASSERT_TRUE(zt::tapAlertButton(c.buttons[static_cast<std::size_t>(c.tapped)]));
    settle();
    EXPECT_EQ(view->getResult(), c.result);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{c.result, c.tapped}}));
    EXPECT_EQ(dialog->result(), c.result);
    // The manager has let go of the dialog, which lives on only through the test's own pointer.
    EXPECT_FALSE(manager.currentDialog());
  }
}

}  // namespace
