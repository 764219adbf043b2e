/*
 * Takes one order from the pay button to a confirmed payment. createOrder sends the order update,
 * gotoalipay and buyByAlipayWithOrderNo fetch the payment data, and beginAliPayWithTradeNo signs
 * the order and hands it over. The result returns through wapPaymentResult or ssoPaymentResult,
 * and both lead to confirmWithService, which polls the order service before paySuccessNext runs.
 * busy_ covers the two requests, inFlight_ remembers the payment handed over, confirming_ covers
 * the polling and paid_ closes the flow. Callbacks hold the object weakly, so answers that arrive
 * after it is gone do nothing.
 */
#include "src/commerce/OrderPayment.hpp"

#include "platform/outside/PaymentService.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/commerce/StepAnswer.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/AlixPayResult.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

using commerce_request::hud;

// The service lists a paid order as paid, awaiting shipment or shipped.
bool isPaidState(int status) { return status == 2 || status == 4 || status == 5; }

}  // namespace

// The observer is added after construction because it needs a weak pointer to an object that a
// shared_ptr already owns. A strong capture would sit in the object's own observers_ and keep it
// alive for good.
std::shared_ptr<OrderPayment> OrderPayment::make(std::shared_ptr<ZhiFuModel> model) {
  std::shared_ptr<OrderPayment> payment(new OrderPayment(std::move(model)));
  std::weak_ptr<OrderPayment> weak = payment;
  // Only the payment service's own return counts here: the WeChat result is for WeChat
  // payments, which this flow never makes.
  payment->observers_.add(kPaidNotification, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->ssoPaymentResult(n);
  });
  return payment;
}

OrderPayment::OrderPayment(std::shared_ptr<ZhiFuModel> model) : model_(std::move(model)) {}

void OrderPayment::createOrder() {
  // While the service is asked about a paid result, a second payment of the same order could
  // charge the user twice.
  if (busy_ || confirming_ || paid_ || !model_ || !model_->shoopingModel) return;
  busy_ = true;
  std::weak_ptr<OrderPayment> weak = weak_from_this();
  // The handler given to make stands in for an answer that never comes. Each real answer calls
  // take first, so that the step is not ended a second time by this handler.
  auto step = StepAnswer::make([weak] {
    if (auto self = weak.lock()) self->busy_ = false;
  });
  model_->requestData(
      [weak, step](const fnd::Json&) {
        step->take();
        // busy_ stays set on success, because the payment-data request follows at once and the
        // button must not open up in between.
        if (auto self = weak.lock()) self->gotoalipay();
      },
      [weak, step](const std::optional<ServiceError>&) {
        step->take();
        if (auto self = weak.lock()) self->busy_ = false;
      },
      model_->shoopingModel->status);
}

// Relies on createOrder having checked that the model and its order exist.
void OrderPayment::gotoalipay() {
  const NewOrderModel& order = *model_->shoopingModel;
  std::string names;
  // Names are joined with commas, and a null line adds an empty name, so A, null, B gives "A,,B".
  // An order without lines gives an empty string, which is still a value and does not bring in the
  // default product name.
  for (std::size_t i = 0; i < order.shoopingInfo.size(); ++i)
    names += (i ? "," : "") + (order.shoopingInfo[i] ? order.shoopingInfo[i]->prodName : std::string());
  buyByAlipayWithOrderNo(order.orderNo, std::to_string(model_->payableAmount()), names);
}

void OrderPayment::buyByAlipayWithOrderNo(const std::string& orderNo, const std::string& amount,
                                          const std::optional<std::string>& prodName) {
  busy_ = true;
  const std::string name = prodName.value_or(kDefaultProductName);
  std::weak_ptr<OrderPayment> weak = weak_from_this();
  auto step = StepAnswer::make([weak] {
    if (auto self = weak.lock()) self->busy_ = false;
  });
  orders_->getPaySignWithOrderNo(
      orderNo, amount, name,
      [weak, step, name, amount](const fnd::Json& reply) {
        step->take();
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the reply is judged, so a reply without usable payment data leaves the
        // user free to try again.
        self->busy_ = false;
        const auto trade = record::string(reply, "out_trade_no");
        if (record::integer(reply, "code") != 0 || !record::nonEmpty(trade)) {
          hud(kNoPaymentData, 2.0);
          return;
        }
        // The price is made from the same amount text that was sent with the request, so the
        // signed order and the payment data rest on one figure.
        self->beginAliPayWithTradeNo(*trade, name, PaymentServiceOrder::priceText(record::integerValue(amount)));
      },
      [weak, step](const std::optional<ServiceError>&) {
        step->take();
        if (auto self = weak.lock()) self->busy_ = false;
      },
      1);
}

void OrderPayment::beginAliPayWithTradeNo(const std::string& tradeNo, const std::string& prodName,
                                          const std::string& price) {
  auto signedOrder =
      PaymentServiceOrder::make(PaymentServiceOrder::Settings::current(), tradeNo, prodName, prodName, price);
  if (!signedOrder) {
    hud(kNoPaymentData, 2.0);
    return;
  }
  // Recorded before the handover, so that a result finds it even if it comes back immediately. The
  // price is kept as the exact text that was signed, because wapPaymentResult compares it as text.
  inFlight_ = Payment{model_->shoopingModel->orderNo, tradeNo, price};
  std::weak_ptr<OrderPayment> weak = weak_from_this();
  outside::PaymentService::pay(*signedOrder, PaymentServiceOrder::kScheme, [weak](const std::string& text) {
    if (auto self = weak.lock()) self->wapPaymentResult(text);
  });
}

void OrderPayment::wapPaymentResult(const std::string& resultText) {
  // A result with no payment awaited is ignored, for example one arriving after the order was
  // already confirmed.
  if (!inFlight_) return;
  AlixPayResult result(resultText);
  if (result.statusCode() != AlixPayResult::kPaid) {
    hud(kNotPaid, 3.0);
    return;
  }
  // A paid result counts only when the payment service signed it for this very payment.
  const auto publicKey = ZEVO_AppDelegate::configSetting(AlixPayResult::kPublicKeySetting).value_or("");
  // The items are compared as text, so a total_fee of "12.5" does not match a price of "12.50". A
  // mismatch ends here without a message and leaves inFlight_ as it was.
  if (!result.verifiesWithPublicKey(publicKey) || result.signedItem("success") != "true" ||
      result.signedItem("out_trade_no") != inFlight_->tradeNo ||
      result.signedItem("total_fee") != inFlight_->price)
    return;
  confirmWithService();
}

// This result is only checked for "1" and is not matched against the trade number or price; the
// order service's answer decides whether the order counts as paid.
void OrderPayment::ssoPaymentResult(const fnd::Notification& notification) {
  if (!inFlight_) return;
  if (fnd::json::string(notification.userInfo, "result").value_or("") != "1") {
    hud(kNotPaid, 3.0);
    return;
  }
  confirmWithService();
}

void OrderPayment::confirmWithService() {
  // Both result paths can report the same payment. The first one starts the polling and the second
  // finds confirming_ set and does nothing.
  if (confirming_ || !inFlight_) return;
  confirming_ = true;
  askService(1);
}

// One round of polling; inFlight_ must be set. With 3 tries and 2.0 seconds between them, an order
// that stays unpaid is asked about, asked again 2 seconds after each of the first two unconfirmed
// answers, and then given up.
void OrderPayment::askService(int attempt) {
  std::weak_ptr<OrderPayment> weak = weak_from_this();
  const std::string orderNo = inFlight_->orderNo;
  auto unconfirmed = [weak, attempt] {
    auto self = weak.lock();
    if (!self) return;
    if (attempt >= kConfirmTries) {
      // inFlight_ is kept when the tries run out, so a later result for this payment can start a
      // new round.
      self->confirming_ = false;
      hud(kConfirming, 3.0);
      return;
    }
    // confirming_ stays true during the wait, which keeps createOrder blocked between tries.
    self->retry_ = fnd::RunLoop::main().after(kConfirmInterval, [weak, attempt] {
      if (auto again = weak.lock(); again && again->inFlight_) again->askService(attempt + 1);
    });
  };
  // A dropped question counts as one that found the order unpaid.
  auto step = StepAnswer::make(unconfirmed);
  orders_->queryPayOrder(
      orderNo,
      [weak, step, orderNo, unconfirmed](const fnd::Json& reply) {
        step->take();
        auto self = weak.lock();
        if (!self) return;
        auto order = MyOrderManager::orderInReply(reply, orderNo);
        // An order absent from the reply is treated like one listed as unpaid: both use up a try.
        if (!order || !isPaidState(order->status)) {
          unconfirmed();
          return;
        }
        // The state is settled before paySuccessNext, so onPaid sees neither a payment in flight
        // nor a confirmation running.
        self->confirming_ = false;
        self->inFlight_.reset();
        hud(kPaid, 3.0);
        self->paySuccessNext();
      },
      [step, unconfirmed](const std::optional<ServiceError>&) {
        step->take();
        unconfirmed();
      });
}

void OrderPayment::paySuccessNext() {
  // Set before onPaid is called and never cleared, so this object refuses any further createOrder.
  paid_ = true;
  hud(kOrderPaid, 3.0);
  if (onPaid) onPaid();
}
