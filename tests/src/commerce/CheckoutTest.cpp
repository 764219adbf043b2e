// The checkout against the stand-in's shop and the payment stand-in: the default address, the
// coupon row and the wallet's hand-back, the total that is charged, the invoice flag, and the
// whole road from the order list to a paid order; with a snapshot of the checkout.
#include <gtest/gtest.h>

#include "platform/foundation/Files.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Switch.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/commerce/MyAddressViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderTableViewCells.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/commerce/ZhiFuCells.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace checkout_test {

using outside::PaymentService;

// Amounts travel in fen and are shown in yuan, so the 6800 of this order reads ￥68.00 and, less a
// coupon of 1999, 4801 or ￥48.01. The totals expected below all start from it.
constexpr const char* kOrderNo = "Z20261200013";  // unpaid: one 熊猫毛绒公仔, 6800 fen

// The status is fixed at "1", the value that makes a record valid, so when the checkout turns one
// of these coupons down, the fee or the code is the cause and not the status.
std::shared_ptr<DHItemModel> coupon(const std::string& fee, const std::string& code) {
  auto item = std::make_shared<DHItemModel>();
  item->infoFreeStr = fee;
  item->infoCodeStr = code;
  item->infoStatusStr = "1";
  return item;
}

// openCheckout or the order list has to fill the checkout member first: the helpers for cells,
// receiver and payment all go through it without a null check.
class CheckoutTest : public shopt::OrderScreenFixture {
 protected:
  void SetUp() override {
    OrderScreenFixture::SetUp();
    delegate = payThroughStandins();
  }
  // The screen is let go before the base fixture tears down, and the application's delegate is
  // cleared last, so the next test does not start with this one's.
  void TearDown() override {
    checkout.reset();
    OrderScreenFixture::TearDown();
    ui::Application::shared().setDelegate(nullptr);
  }

  // The order as the service lists it now.
  std::shared_ptr<NewOrderModel> serviceOrder() { return ShopFixture::serviceOrder(kOrderNo); }
  // Pushes a checkout of the order, as the order list does, and waits for the address list.
  void openCheckout(std::shared_ptr<NewOrderModel> order) {
    // An ASSERT in a helper leaves the helper alone, not the test. The checkout member is assigned
    // on the last line, after the checks have passed, which is why callers test it again before
    // going on.
    auto screen = std::dynamic_pointer_cast<NewZhiFuTableViewController>(NewZhiFuTableViewController::zhiFuViewController());
    ASSERT_TRUE(screen);
    auto model = std::make_shared<ZhiFuModel>();
    model->shoopingModel = std::move(order);
    // The model is handed over before the push, so the screen already has its order when it loads
    // and lays out its total.
    screen->setMyModel(model);
    stack->pushViewController(screen, false);
    ASSERT_TRUE(finishTransitions());
    waitUntilIdle();
    checkout = screen;
  }
  // The row is scrolled to and laid out first, so that its cell exists on screen and can be read
  // or tapped. Callers fetch the cell again after a change instead of keeping an old one.
  std::shared_ptr<ui::TableViewCell> cellAt(int section, int row) {
    auto table = checkout->myTableView();
    table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath({section, row});
  }
  std::shared_ptr<ZhiFuOtherCell1> couponRow() { return std::dynamic_pointer_cast<ZhiFuOtherCell1>(cellAt(2, 0)); }
  // Empty when the row is not a delivery row, so a comparison with an expected receiver then fails
  // with a readable text instead of a crash.
  std::string receiver() {
    auto row = std::dynamic_pointer_cast<WuLiuInfoTableViewCell1>(cellAt(0, 1));
    return row ? row->nameLabel->text() : "";
  }
  // Taps pay and waits until the payment has run its course: its requests, the payment
  // service's answer and the service's confirmation.
  void pay() {
    // Both counts are taken before the tap, since the payment may be handed over, and even
    // answered, before the waits below begin. Comparing with the old counts also keeps payments of
    // earlier steps out.
    const auto handed = PaymentService::sentOrders().size();
    const int given = PaymentService::answersGiven();
    ASSERT_TRUE(zt::tap(checkout->zhifuButton()));
    ASSERT_TRUE(runUntil([&] { return !checkout->payment()->busy() && zt::requestsAnswered(); }));
    // The payment service is waited for only if this tap really handed it an order. A payment that
    // stops earlier, for instance at a refused request, would never bring an answer, and the wait
    // would run out.
    if (PaymentService::sentOrders().size() > handed)
      ASSERT_TRUE(runUntil([&] { return PaymentService::answersGiven() > given; }));
    waitUntilIdle();
    ASSERT_TRUE(finishTransitions());
  }
  std::string earlierGenuineResult() { return ShopFixture::earlierGenuineResult(kOrderNo); }

  std::shared_ptr<ZEVO_AppDelegate> delegate;
  std::shared_ptr<NewZhiFuTableViewController> checkout;
};

// Builds a successful address list from name and default flag. Addresses are numbered B1, B2 and
// so on in the order given, and the flag goes out as 1 or 0, so two people can both claim to be
// the default.
std::string addressReply(std::vector<std::pair<const char*, bool>> people) {
  fnd::Json list = fnd::Json::array();
  int n = 0;
  for (auto [name, isDefault] : people)
    list.push_back({{"addressNo", "B" + std::to_string(++n)}, {"userName", name}, {"phone", "13700000000"},
                    {"provinceName", "浙江省"}, {"cityName", "杭州市"}, {"areaName", "西湖区"},
                    {"address", "文三路1号"}, {"isDefault", isDefault ? 1 : 0}});
  return fnd::Json{{"code", 0}, {"info", {{"result", list}, {"total", list.size()}}}}.dump();
}

// With 乙 and 丙 both marked as default, the earlier one, 乙, has to win. A list without a default
// and a refused list end in the same add-address row; the refused one also shows the service's
// message.
TEST_F(CheckoutTest, TakesTheFirstDefaultAddressOrAsksForOne) {
  struct Case {
    const char* name;
    std::string addresses;  // the list's answer; empty: the stand-in's own
    const char* receiver;   // null: the add-address row
    const char* toast;
  } cases[] = {
      {"the stand-in's default", "", "收货人：张晓明", nullptr},
      {"several defaults", addressReply({{"甲", false}, {"乙", true}, {"丙", true}}), "收货人：乙", nullptr},
      {"no default", addressReply({{"甲", false}, {"乙", false}}), nullptr, nullptr},
      {"the list refused", R"({"code":4600,"msg":"地址查询失败"})", nullptr, "地址查询失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case that relies on the service's own addresses comes first in the table, so an answer
    // set for another case cannot reach it.
    if (!c.addresses.empty()) answer("queryAddress", c.addresses);
    openCheckout(serviceOrder());
    ASSERT_TRUE(checkout);
    EXPECT_EQ(checkout->title(), "支付");
    EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥68.00");
    EXPECT_EQ(checkout->hasDefaultAddress(), c.receiver != nullptr);
    if (c.toast) EXPECT_EQ(windowHudText(), c.toast);
    if (c.receiver) {
      // A default address takes two rows, the heading and the receiver. Without one the section
      // shrinks to the single row that offers to add an address.
      EXPECT_EQ(checkout->myTableView()->numberOfRowsInSection(0), 2);
      auto title = std::dynamic_pointer_cast<OrderInfoTableViewCell1>(cellAt(0, 0));
      ASSERT_TRUE(title);
      EXPECT_EQ(title->titleLabel->text(), "配送信息");
      EXPECT_EQ(receiver(), c.receiver);
    } else {
      EXPECT_EQ(checkout->myTableView()->numberOfRowsInSection(0), 1);
      auto add = std::dynamic_pointer_cast<ZhiFuOtherCell1>(cellAt(0, 0));
      ASSERT_TRUE(add);
      EXPECT_EQ(add->titleLabel->text(), "+暂无地址，立即新增");
      EXPECT_TRUE(add->moneyLabel->isHidden());
      // The journal and the message are cleared before the tap. Otherwise the toast of the refused
      // list could be read as the answer to pay, and earlier requests would blur the check that no
      // update goes out.
      server->journal().clear();
      ZEVOAlertView::hideAllHudViewWithAnimated(false);
      ASSERT_TRUE(zt::tap(checkout->zhifuButton()));
      waitUntilIdle();
      EXPECT_EQ(windowHudText(), "地址不能为空");
      EXPECT_TRUE(calls("updatePayOrder").empty());
    }
    stack->popViewController(false);
    ASSERT_TRUE(finishTransitions());
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// What the wallet hands back, as one table: a usable fee lowers the total (never below
// 0.01) and locks the row; an empty or broken fee, or no code, changes nothing.
TEST_F(CheckoutTest, CouponFromTheWallet) {
  // The new total is 6800 less the fee, held at 1 fen or more: 50 leaves 6750, while 6800 leaves 0
  // and 9000 leaves -2200, both raised to 1, shown as 0.01. A fee counts when it is a positive
  // whole number, so "12.5", "0" and "-100" are refused like plain text.
  struct Case {
    const char* fee;
    const char* code;
    const char* total;
    const char* deduction;  // null: refused
  } cases[] = {
      {"1999", "DH1999B", "总价:￥48.01", "-19.99元"}, {"50", "QP0050A", "总价:￥67.50", "-0.50元"},
      {"9000", "BIG", "总价:￥0.01", "-90.00元"},      {"6800", "SAME", "总价:￥0.01", "-68.00元"},
      {"", "E", "总价:￥68.00", nullptr},              {"abc", "A", "总价:￥68.00", nullptr},
      {"12.5", "F", "总价:￥68.00", nullptr},          {"-100", "N", "总价:￥68.00", nullptr},
      {"0", "Z", "总价:￥68.00", nullptr},             {"1999", "", "总价:￥68.00", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fee) + "/" + c.code);
    openCheckout(serviceOrder());
    ASSERT_TRUE(checkout);
    // Removes any message left from opening, so the refusal text read further down can come from
    // the hand-back alone.
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    checkout->fanhui(coupon(c.fee, c.code));
    settle();
    // A reference to the order inside the model, not a copy: the checks after the second hand-back
    // read what the checkout holds by then.
    const auto& order = *checkout->myModel()->shoopingModel;
    EXPECT_EQ(checkout->totalMoneyLabel()->text(), c.total);
    auto row = couponRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel->text(), "抢拍券抵扣");
    if (c.deduction) {
      // The order keeps the coupon's full fee even where the total was held at 1 fen: for "9000"
      // the row says -90.00元 on an order of 68.00.
      EXPECT_EQ(order.couponAmount, c.fee);
      EXPECT_EQ(order.couponCode, c.code);
      EXPECT_EQ(row->moneyLabel->text(), c.deduction);
      EXPECT_TRUE(row->arrowImage->isHidden());
      EXPECT_FALSE(checkout->canChooseCoupon());
      // The row is locked: a second coupon changes nothing, and a tap opens no wallet.
      checkout->fanhui(coupon("500", "MORE"));
      EXPECT_EQ(checkout->totalMoneyLabel()->text(), c.total);
      EXPECT_EQ(order.couponCode, c.code);
      ASSERT_TRUE(zt::tap(row));
      settle();
      EXPECT_FALSE(checkout->presentedViewController());
      // totalPrice is cut to a whole number first so that both sides print alike. For the fee 1999
      // both read 4801, for 9000 both read 1.
      EXPECT_EQ(std::to_string(checkout->myModel()->payableAmount()),
                std::to_string(static_cast<long long>(checkout->myModel()->totalPrice)))
          << "the total shown is the amount charged";
    } else {
      // A refusal must leave both fields empty. A code or an amount left behind would travel with
      // the order update although the total shown had not changed.
      EXPECT_EQ(windowHudText(), "该兑换券无法使用");
      EXPECT_EQ(order.couponAmount, "");
      EXPECT_EQ(order.couponCode, "");
      EXPECT_TRUE(row->moneyLabel->isHidden());
      EXPECT_FALSE(row->arrowImage->isHidden());
      EXPECT_TRUE(checkout->canChooseCoupon());
    }
    stack->popViewController(false);
    ASSERT_TRUE(finishTransitions());
  }
}

// The coupon is put on the order before the checkout opens, so the amount is read from the order
// and not from a wallet record: 6800 less 300 gives 6500, and the row is locked from the start.
TEST_F(CheckoutTest, AnOrderHoldingACouponShowsItAndChargesWithoutIt) {
  auto order = serviceOrder();
  order->couponAmount = "300";
  order->couponCode = "QP0050A";
  openCheckout(order);
  auto row = couponRow();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->moneyLabel->text(), "-3.00元");
  EXPECT_TRUE(row->arrowImage->isHidden());
  // The total is what is charged: the order less the coupon it holds.
  EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥65.00");
  ASSERT_TRUE(zt::tap(row));
  settle();
  EXPECT_FALSE(checkout->presentedViewController()) << "no wallet for an order holding a coupon";
}

// Follows the choices made on the screen into the two requests of a payment. The update carries
// the coupon's whole 9000, while the amount to be signed is the reduced total, 1 fen, so the two
// values must not be mixed up.
TEST_F(CheckoutTest, InvoiceSwitchAndACouponAboveTheOrderReachTheService) {
  openCheckout(serviceOrder());
  checkout->fanhui(coupon("9000", "BIG9000"));
  auto invoice = std::dynamic_pointer_cast<ZhiFuOtherCell2>(cellAt(5, 0));
  ASSERT_TRUE(invoice);
  EXPECT_FALSE(invoice->faPiaoSwitch->isOn());
  ASSERT_TRUE(zt::tap(invoice->faPiaoSwitch));
  EXPECT_TRUE(checkout->myModel()->needFaPiao);
  auto method = std::dynamic_pointer_cast<ZhiFuMethodTableViewCell>(cellAt(4, 1));
  ASSERT_TRUE(method);
  // This method is already marked as selected though the test never taps it, so the payment below
  // can start without a choice.
  EXPECT_EQ(method->titleLabel->text(), "支付宝支付");
  EXPECT_EQ(method->selectImage->image()->name(), "select_on");
  // Cancelling comes after both requests have been sent, so their parameters can be checked while
  // the order stays unpaid and the checkout stays open.
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  server->journal().clear();
  pay();
  auto update = calls("updatePayOrder");
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(update[0].params["isneedreceipt"], "1");
  EXPECT_EQ(update[0].params["couponamount"], "9000");
  EXPECT_EQ(update[0].params["couponcode"], "BIG9000");
  EXPECT_EQ(update[0].params["addressno"], "A1001");
  auto sign = calls("getPaySign");
  ASSERT_EQ(sign.size(), 1u);
  EXPECT_EQ(sign[0].params["amount"], "1");
  EXPECT_EQ(windowHudText(), "支付失败");
  EXPECT_EQ(stack->topViewController(), checkout) << "a cancelled payment keeps the checkout";
}

// While the order update or the payment data is awaited, and while the service is asked about
// a paid result, the address, the coupon and the invoice flag stay as the service was told.
TEST_F(CheckoutTest, NothingChangesWhileThePaymentIsOut) {
  // A case brings the payment to one waiting step and later lets it go. out tells whether that
  // step is still pending; it is checked after start and awaited after end.
  struct Case {
    const char* name;
    PaymentService::Answer answer;  // what the payment service answers once it is asked
    std::function<void()> start;    // brings the payment to the step that is out
    std::function<bool()> out;
    std::function<void()> end;  // lets the step end
  };
  // Carries the fault's number from start to end. The lambdas capture by reference, so they use
  // the checkout that the loop opens later, not the one present when the table is built.
  int held = 0;
  const Case cases[] = {
      {"order update", PaymentService::Answer::Cancelled,
       [&] {
         // The long delay keeps the reply back while the screen is tried out. Waiting for the
         // request in the journal makes sure the update has really been sent before anything is
         // checked.
         held = server->faults().add({.f = ZhiFuModel::kUpdateFunction, .delaySeconds = 60});
         ASSERT_TRUE(zt::tap(checkout->zhifuButton()));
         ASSERT_TRUE(runUntil([&] { return calls(ZhiFuModel::kUpdateFunction).size() == 1; }));
       },
       [&] { return checkout->payment()->busy(); },
       [&] {
         // The fault goes first, so no later update is held, and then the reply already waiting is
         // released.
         server->faults().remove(held);
         server->releaseStalls();
       }},
      {"payment data", PaymentService::Answer::Cancelled,
       [&] {
         // The update passes untouched here and the request after it is held, so the payment is
         // busy at its second step.
         held = server->faults().add({.f = "getPaySign", .delaySeconds = 60});
         ASSERT_TRUE(zt::tap(checkout->zhifuButton()));
         ASSERT_TRUE(runUntil([&] { return calls("getPaySign").size() == 1; }));
       },
       [&] { return checkout->payment()->busy(); },
       [&] {
         server->faults().remove(held);
         server->releaseStalls();
       }},
      {"the service asked about a paid result", PaymentService::Answer::Paid,
       [&] {
         // The payment service says paid, but the service has not heard of it yet.
         PaymentService::setNotifies(false);
         ASSERT_TRUE(zt::tap(checkout->zhifuButton()));
         ASSERT_TRUE(runUntil([&] { return checkout->payment()->confirming(); }));
       },
       [&] { return checkout->payment()->confirming(); },
       [&] {
         // The order never turns paid, so the checkout asks until its tries are used up. In each
         // round the pending question is answered and then the clock moves by one interval to
         // bring on the next.
         for (int i = 0; i < OrderPayment::kConfirmTries; ++i) {
           waitUntilIdle();
           advance(OrderPayment::kConfirmInterval);
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentService::setAnswer(c.answer);
    openCheckout(serviceOrder());
    ASSERT_EQ(receiver(), "收货人：张晓明");
    c.start();
    ASSERT_TRUE(c.out());

    // The taps themselves must succeed; what is checked is that nothing opens from them. Both
    // choices are tried in one go, before the screen settles.
    ASSERT_TRUE(zt::tap(cellAt(0, 1)));
    ASSERT_TRUE(zt::tap(couponRow()));
    settle();
    EXPECT_EQ(stack->topViewController(), checkout) << "no address list";
    EXPECT_FALSE(checkout->presentedViewController()) << "no wallet";
    // Hands a coupon over directly, past the locked row. The hand-back needs its own guard,
    // because a coupon accepted now would change the total after the service was told the amount.
    checkout->fanhui(coupon("1999", "DH1999B"));
    EXPECT_EQ(checkout->myModel()->shoopingModel->couponCode, "");
    EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥68.00");
    auto invoice = std::dynamic_pointer_cast<ZhiFuOtherCell2>(cellAt(5, 0));
    ASSERT_TRUE(invoice);
    // Whether the tap lands is left open. What counts is that neither the model's flag nor the
    // switch moves, since a switch that turned alone would show something the service was not
    // told.
    zt::tap(invoice->faPiaoSwitch);
    EXPECT_FALSE(checkout->myModel()->needFaPiao) << "the invoice flag the service was told";
    EXPECT_FALSE(invoice->faPiaoSwitch->isOn());

    c.end();
    waitUntilIdle();
    // Letting the step go does not end the payment at once: a released update, for example, is
    // still followed by the payment data and the cancelled answer.
    ASSERT_TRUE(runUntil([&] { return !c.out(); }));
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    settle();
    ASSERT_TRUE(zt::tap(couponRow())) << "the choices are open again";
    ASSERT_TRUE(finishTransitions());
    EXPECT_TRUE(checkout->presentedViewController());
    checkout->dismissViewController(false);
    ASSERT_TRUE(finishTransitions());
    invoice = std::dynamic_pointer_cast<ZhiFuOtherCell2>(cellAt(5, 0));
    ASSERT_TRUE(zt::tap(invoice->faPiaoSwitch));
    EXPECT_TRUE(checkout->myModel()->needFaPiao);
    // The setting belongs to the payment service and not to this checkout, so it is put back
    // before the next payment.
    PaymentService::setNotifies(true);
    stack->popToRootViewController(false);
    ASSERT_TRUE(finishTransitions());
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// From the order list to a paid order, with the payment service's answer in the process or
// through the return address.
class CheckoutRoadTest : public CheckoutTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks how the answer comes back: true by switching to the payment app and
// returning through a URL, false within the process. Everything expected of the order is the same
// for both.
TEST_P(CheckoutRoadTest, OrderListToAPaidOrder) {
  const bool byURL = GetParam();
  PaymentService::setSwitchesToApp(byURL);
  ASSERT_TRUE(openOrders());
  // The row's position is pinned here because the reloaded list is later read at the same index.
  ASSERT_EQ(page()->orderModels()[1]->orderNo, kOrderNo);
  checkout = payNow();
  ASSERT_TRUE(checkout);
  waitUntilIdle();
  EXPECT_EQ(receiver(), "收货人：张晓明");

  // Another address, picked from the list.
  ASSERT_TRUE(zt::tap(cellAt(0, 1)));
  ASSERT_TRUE(finishTransitions());
  auto addresses = std::dynamic_pointer_cast<MyAddressViewController>(stack->topViewController());
  ASSERT_TRUE(addresses);
  EXPECT_EQ(addresses->selectType, 1);
  waitUntilIdle();
  ASSERT_EQ(addresses->dataArray().size(), 2u);
  addresses->tableView()->layoutIfNeeded();
  ASSERT_TRUE(zt::tap(addresses->tableView()->cellForRowAtIndexPath({0, 1})));
  ASSERT_TRUE(finishTransitions());
  ASSERT_EQ(stack->topViewController(), checkout);
  EXPECT_EQ(receiver(), "收货人：李文静");
  // The model's address, not the row's text, is what the update must send; the same A1002 is
  // expected in the request further down.
  EXPECT_EQ(checkout->myModel()->myAddress->addressNo, "A1002");

  // A coupon from the wallet.
  ASSERT_TRUE(zt::tap(couponRow()));
  auto walletNav = std::dynamic_pointer_cast<ui::NavigationController>(checkout->presentedViewController());
  ASSERT_TRUE(walletNav);
  auto wallet = std::dynamic_pointer_cast<DHPushViewController>(walletNav->topViewController());
  ASSERT_TRUE(wallet);
  ASSERT_TRUE(appeared(wallet));
  waitUntilIdle();
  ASSERT_TRUE(wallet->tabelView());
  // The checkout is cast to the delegate type first, so that two pointers of one type are compared
  // and they show the same object.
  EXPECT_EQ(wallet->faiDelegate(), std::static_pointer_cast<faiHuiDelegate>(checkout));
  wallet->tabelView()->layoutIfNeeded();
  ASSERT_TRUE(zt::tap(wallet->tabelView()->cellForRowAtIndexPath({0, 1})));
  ASSERT_TRUE(dismissed(checkout));
  EXPECT_EQ(couponRow()->moneyLabel->text(), "-19.99元");
  EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥48.01");
  // One of the two runs takes the picture, since the screen looks the same before paying either
  // way.
  if (!byURL) {
    checkout->myTableView()->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
    snapshot("checkout.png");
  }

  server->journal().clear();
  pay();
  EXPECT_EQ(windowHudText(), OrderPayment::kOrderPaid);
  EXPECT_TRUE(checkout->paySuccess());
  // The screen has left the stack, but the fixture's pointer keeps it alive, so its button can
  // still be pressed at the end of the test.
  EXPECT_NE(stack->topViewController(), checkout) << "the checkout popped";
  auto update = calls("updatePayOrder");
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(update[0].params["addressno"], "A1002");
  EXPECT_EQ(update[0].params["couponcode"], "DH1999B");
  EXPECT_EQ(update[0].params["couponamount"], "1999");
  EXPECT_EQ(calls("getPaySign").at(0).params["amount"], "4801");
  auto paid = serviceOrder();
  ASSERT_TRUE(paid);
  // Read from the service again, so the payment is proved there and not just by the message on the
  // screen.
  EXPECT_EQ(paid->status, 2);

  // The list reloaded: "待支付" no longer lists the order, "全部" reads it paid.
  advance(3.1);  // the message goes
  settle();
  ASSERT_TRUE(zt::tap(zt::findButton(container->headerView(), "待支付")));
  waitUntilIdle();
  for (const auto& o : page()->orderModels()) EXPECT_NE(o->orderNo, kOrderNo);
  ASSERT_TRUE(zt::tap(zt::findButton(container->headerView(), "全部")));
  waitUntilIdle();
  ASSERT_GT(page()->orderModels().size(), 1u);
  EXPECT_EQ(page()->orderModels()[1]->orderNo, kOrderNo);
  EXPECT_EQ(NewOrderModel::stateText(page()->orderModels()[1]->status), "支付成功");

  // After the success the pay button only repeats it; an earlier result replayed changes nothing.
  server->journal().clear();
  checkout->zhifuButtonClick();
  EXPECT_EQ(windowHudText(), "支付成功");
  // The result is escaped because it travels as the query of a URL. The empty journal afterwards
  // covers both the repeated press and this replay: neither may ask the service anything or alter
  // the order.
  ui::Application::shared().deliverURL("ZEVOzevo://safepay?" + PaymentService::escaped(earlierGenuineResult()));
  waitUntilIdle();
  EXPECT_TRUE(server->journal().entries().empty());
  EXPECT_EQ(windowHudText(), "支付成功");
  EXPECT_EQ(serviceOrder()->status, 2);
}

// The names replace the default numbering, so a failing run says which way the answer came. They
// hold letters alone because the test framework does not accept spaces or dashes there.
INSTANTIATE_TEST_SUITE_P(Answer, CheckoutRoadTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByURL" : "InTheProcess"; });

}  // namespace checkout_test
