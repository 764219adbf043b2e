#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/commerce/MyOrderManager.hpp"
#include "src/commerce/ZhiFuModel.hpp"

// Paying one goods order through the payment service: the order update, the payment data, the
// signed order handed to the payment service, and its result. A result the payment service
// gives back is only a hint: the order counts as paid when the service lists it as paid, and
// only then does the user read "支付成功" and the checkout go on (onPaid).
//
// The checkout owns one and drives it with createOrder; everything answers on the main thread.
class OrderPayment : public std::enable_shared_from_this<OrderPayment> {
 public:
  static constexpr const char* kPaidNotification = "kAlipaySOAutoValidation";
  static constexpr const char* kNoPaymentData = "获取购买信息失败,请重新再试";
  static constexpr const char* kPaid = "支付成功";
  static constexpr const char* kNotPaid = "支付失败";
  static constexpr const char* kOrderPaid = "订单支付成功";
  static constexpr const char* kConfirming = "支付结果确认中,请稍后在订单中查看";
  static constexpr const char* kDefaultProductName = "ZEVO prod";
  // How often, and how far apart, the service is asked whether the order was paid.
  static constexpr int kConfirmTries = 3;
  static constexpr double kConfirmInterval = 2.0;

  static std::shared_ptr<OrderPayment> make(std::shared_ptr<ZhiFuModel> model);
  OrderPayment(const OrderPayment&) = delete;
  OrderPayment& operator=(const OrderPayment&) = delete;

  // What the screen does once the service confirmed the payment, after "订单支付成功".
  std::function<void()> onPaid;

  // The pay button: the order update with the order's current state, then the payment. Taps
  // while the update or the payment-data request is under way, while the service is asked
  // about a paid result, or after the order was paid, are ignored. A request that never
  // answers (dropped by the request manager) ends its step as a failure would.
  void createOrder();
  void gotoalipay();
  // `prodName` none: "ZEVO prod"; an empty name stays empty.
  void buyByAlipayWithOrderNo(const std::string& orderNo, const std::string& amount,
                              const std::optional<std::string>& prodName);
  // Signs the order for the trade and hands it to the payment service.
  void beginAliPayWithTradeNo(const std::string& tradeNo, const std::string& prodName, const std::string& price);
  // The payment service's result text (its library's receiver).
  void wapPaymentResult(const std::string& resultText);
  // The result that came back through the return scheme.
  void ssoPaymentResult(const fnd::Notification& notification);
  // The order is paid: "订单支付成功" and onPaid.
  void paySuccessNext();

  const std::shared_ptr<ZhiFuModel>& model() const { return model_; }
  // The order update or the payment-data request is under way.
  bool busy() const { return busy_; }
  // The service is being asked whether a paid result holds.
  bool confirming() const { return confirming_; }
  // A payment was handed to the payment service and its result is awaited.
  bool inFlight() const { return inFlight_.has_value(); }
  bool paid() const { return paid_; }

 private:
  explicit OrderPayment(std::shared_ptr<ZhiFuModel> model);
  // The service is asked whether the order is paid, up to kConfirmTries times.
  void confirmWithService();
  void askService(int attempt);

  struct Payment {
    std::string orderNo;
    std::string tradeNo;
    std::string price;
  };
  std::shared_ptr<ZhiFuModel> model_;
  std::shared_ptr<MyOrderManager> orders_ = std::make_shared<MyOrderManager>();
  fnd::ObserverBag observers_;
  std::optional<Payment> inFlight_;
  fnd::TimerRef retry_;
  bool busy_ = false;
  bool confirming_ = false;
  bool paid_ = false;
};
