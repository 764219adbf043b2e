#include <gtest/gtest.h>

#include <httplib.h>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/Application.hpp"
#include "src/commerce/OrderPayment.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

using outside::PaymentService;

constexpr const char* kOrderNo = "Z20261200013";  // unpaid: one 熊猫毛绒公仔, 6800 fen

std::string fixtureText(const char* name) { return fnd::readFile(zt::fixture(name)).valueOr(""); }

// An unpaid order of the stand-in's shop paid through the payment stand-in, whose keys are the
// test pairs; the client trusts the stand-in's payment key and signs with the merchant's test
// key, and the payment notice goes to the stand-in.
class OrderPaymentTest : public shopt::ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    delegate = payThroughStandins();

    model = std::make_shared<ZhiFuModel>();
    model->shoopingModel = serviceOrder();
    ASSERT_TRUE(model->shoopingModel);
    model->myAddress = std::make_shared<MyAddressModel>();
    model->myAddress->addressNo = "A1001";
    payment = OrderPayment::make(model);
    payment->onPaid = [this] { ++paidCalls; };
    server->journal().clear();
  }
  void TearDown() override {
    payment.reset();
    ui::Application::shared().setDelegate(nullptr);
    ShopFixture::TearDown();
  }


 public:
  // What the cases below do before and after their tap.
  using ShopFixture::answer;
  using ShopFixture::waitUntilIdle;

  // The order as the service lists it now.
  std::shared_ptr<NewOrderModel> serviceOrder() { return ShopFixture::serviceOrder(kOrderNo); }

  // Taps pay and waits until the flow has nothing more under way: its requests answered, the
  // payment service's answer given and what that set off answered too.
  void tap(int taps = 1) {
    const auto handed = PaymentService::sentOrders().size();
    for (int i = 0; i < taps; ++i) payment->createOrder();
    ASSERT_TRUE(runUntil([&] { return !payment->busy() && zt::requestsAnswered(); }));
    if (PaymentService::sentOrders().size() > handed) awaitAnswer();
  }
  void awaitAnswer() {
    const int given = PaymentService::answersGiven();
    ASSERT_TRUE(runUntil([&] { return PaymentService::answersGiven() > given; }));
    waitUntilIdle();
  }
  // Lets the confirmation go through its rounds, the retries 2 s apart.
  void confirmRounds(int rounds) {
    for (int round = 1; round <= rounds; ++round) {
      ASSERT_TRUE(runUntil([&] { return calls("queryPayOrder").size() >= std::size_t(round); })) << round;
      waitUntilIdle();
      if (round < rounds) advance(OrderPayment::kConfirmInterval);
    }
  }
  std::vector<std::string> serviceFunctions() const {
    std::vector<std::string> out;
    for (const auto& f : functions())
      if (!f.empty()) out.push_back(f);
    return out;
  }
  std::string handedField(const std::string& key) {
    auto sent = PaymentService::sentOrders();
    return sent.empty() ? "" : PaymentService::fields(sent.back().order)[key];
  }
  std::string earlierGenuineResult() { return ShopFixture::earlierGenuineResult(kOrderNo); }

  std::shared_ptr<ZEVO_AppDelegate> delegate;
  std::shared_ptr<ZhiFuModel> model;
  std::shared_ptr<OrderPayment> payment;
  int paidCalls = 0;
};

struct FlowCase {
  const char* name;
  std::function<void(OrderPaymentTest&)> before;
  std::function<void(OrderPaymentTest&)> after;  // once the tap has run its course
  std::string hud;                               // the window's HUD at the end
  std::vector<std::string> functions;            // the service functions called, in order
  bool paid;                                     // onPaid ran, and the service lists the order paid
  int handedOver = 1;                            // orders handed to the payment service
  std::string totalFee = "68.00";                // of the order handed over
  int taps = 1;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kUpdateAndData{"updatePayOrder", "getPaySign"};
const std::vector<std::string> kConfirmed{"updatePayOrder", "getPaySign", "queryPayOrder"};
const std::vector<std::string> kUnconfirmed{"updatePayOrder", "getPaySign", "queryPayOrder", "queryPayOrder",
                                            "queryPayOrder"};

void viaApp(OrderPaymentTest&) { PaymentService::setSwitchesToApp(true); }
void cancels(OrderPaymentTest&) { PaymentService::setAnswer(PaymentService::Answer::Cancelled); }
void forgedKey(OrderPaymentTest&) {
  PaymentService::setServiceKey(fixtureText("payment/merchant_key.pem"));
}

class PaymentFlowTest : public OrderPaymentTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(PaymentFlowTest, OnlyTheServiceSaysTheOrderIsPaid) {
  const FlowCase& c = GetParam();
  if (c.before) c.before(*this);
  tap(c.taps);
  if (c.after) c.after(*this);
  EXPECT_EQ(windowHudText(), c.hud);
  EXPECT_EQ(serviceFunctions(), c.functions);
  EXPECT_EQ(paidCalls, c.paid ? 1 : 0);
  EXPECT_EQ(payment->paid(), c.paid);
  ASSERT_EQ(PaymentService::sentOrders().size(), std::size_t(c.handedOver));
  if (c.handedOver) {
    EXPECT_EQ(PaymentService::sentOrders()[0].scheme, "ZEVOzevo");
    EXPECT_EQ(handedField("total_fee"), c.totalFee);
    EXPECT_EQ(handedField("subject"), "熊猫毛绒公仔");
    EXPECT_EQ(calls("getPaySign").at(0).params.at("amount"),
              std::to_string(model->payableAmount()));
  }
  auto order = serviceOrder();
  ASSERT_TRUE(order);
  EXPECT_EQ(order->status, c.paid ? 2 : 1);
}

const FlowCase kFlowCases[] = {
    {"PaidInTheProcess", nullptr, nullptr, OrderPayment::kOrderPaid, kConfirmed, true},
    {"PaidByURL", viaApp, nullptr, OrderPayment::kOrderPaid, kConfirmed, true},
    {"Cancelled", cancels, nullptr, OrderPayment::kNotPaid, kUpdateAndData, false},
    {"CancelledByURL",
     [](OrderPaymentTest& t) {
       viaApp(t);
       cancels(t);
     },
     nullptr, OrderPayment::kNotPaid, kUpdateAndData, false},
    // The payment service's answer is not signed by it: not even the service is asked.
    {"ForgedSignature", forgedKey, nullptr, "", kUpdateAndData, false},
    {"ForgedSignatureByURL",
     [](OrderPaymentTest& t) {
       viaApp(t);
       forgedKey(t);
     },
     nullptr, OrderPayment::kNotPaid, kUpdateAndData, false},
    // Paid as far as the payment service says, but the service heard nothing of it.
    {"PaidWithNoNotice", [](OrderPaymentTest&) { PaymentService::setNotifies(false); },
     [](OrderPaymentTest& t) { t.confirmRounds(OrderPayment::kConfirmTries); }, OrderPayment::kConfirming,
     kUnconfirmed, false},
    {"EarlierResultReplayedToTheLibraryReceiver", cancels,
     [](OrderPaymentTest& t) {
       t.payment->wapPaymentResult(t.earlierGenuineResult());
       t.waitUntilIdle();
     },
     OrderPayment::kNotPaid, kUpdateAndData, false},
    {"EarlierResultReplayedByURL", cancels,
     [](OrderPaymentTest& t) {
       ui::Application::shared().deliverURL("ZEVOzevo://safepay?" + PaymentService::escaped(t.earlierGenuineResult()));
       t.confirmRounds(OrderPayment::kConfirmTries);
     },
     OrderPayment::kConfirming, kUnconfirmed, false},
    {"PaymentDataWithoutTrade", [](OrderPaymentTest& t) { t.answer("getPaySign", R"({"code":0,"msg":""})"); },
     nullptr, OrderPayment::kNoPaymentData, kUpdateAndData, false, 0},
    // The service was not told of the coupon, so it refuses to charge less than the order.
    {"PaymentDataRefused",
     [](OrderPaymentTest& t) {
       t.answer("updatePayOrder", R"({"code":0,"msg":""})");
       t.model->shoopingModel->couponAmount = "500";
     },
     nullptr, "支付金额与订单不符", kUpdateAndData, false, 0},
    {"OrderUpdateRefused",
     [](OrderPaymentTest& t) { t.answer("updatePayOrder", R"({"code":4600,"msg":"订单当前状态不能支付"})"); },
     nullptr, "订单当前状态不能支付", {"updatePayOrder"}, false, 0},
    // A result that comes back while no payment of this flow is under way changes nothing.
    {"ResultWithNoPaymentInFlight",
     [](OrderPaymentTest& t) { t.answer("updatePayOrder", R"({"code":4600,"msg":"订单当前状态不能支付"})"); },
     [](OrderPaymentTest& t) {
       ui::Application::shared().deliverURL("ZEVOzevo://safepay?" + PaymentService::escaped(t.earlierGenuineResult()));
       t.waitUntilIdle();
     },
     "订单当前状态不能支付", {"updatePayOrder"}, false, 0},
    {"WechatResultDuringAPayment", cancels,
     [](OrderPaymentTest& t) {
       fnd::NotificationCenter::defaultCenter().post("kWechatPayValidation", {}, fnd::Json{{"result", "1"}});
       t.waitUntilIdle();
     },
     OrderPayment::kNotPaid, kUpdateAndData, false},
    {"DoubleTap", nullptr, nullptr, OrderPayment::kOrderPaid, kConfirmed, true, 1, "68.00", 2},
    {"NoSigningKey",
     [](OrderPaymentTest&) {
       fnd::Json config = *DataCenter::sharedDataCenter().configDic();
       config.erase(PaymentServiceOrder::kPrivateKeySetting);
       DataCenter::sharedDataCenter().setConfigDic(config);
     },
     nullptr, OrderPayment::kNoPaymentData, kUpdateAndData, false, 0},
    // The total shown is what is charged: the order less its coupon, never below 1 fen.
    {"CouponLowersTheCharge",
     [](OrderPaymentTest& t) {
       t.model->shoopingModel->couponAmount = "1999";
       t.model->shoopingModel->couponCode = "DH1999B";
     },
     nullptr, OrderPayment::kOrderPaid, kConfirmed, true, 1, "48.01"},
    {"CouponAboveTheOrder", [](OrderPaymentTest& t) { t.model->shoopingModel->couponAmount = "9000"; }, nullptr,
     OrderPayment::kOrderPaid, kConfirmed, true, 1, "0.01"},
};

INSTANTIATE_TEST_SUITE_P(Flow, PaymentFlowTest, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The product name is the goods lines' names joined by ","; it is "ZEVO prod" only when no name
// is given at all, and it is the order's subject and body alike.
TEST_F(OrderPaymentTest, ProductNamesComeFromTheGoodsLines) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);  // the order stays payable
  auto line = [](const char* name) {
    auto l = std::make_shared<ShoopingInfoModel>();
    l->prodName = name;
    return l;
  };
  struct Case {
    const char* name;
    std::function<void()> start;
    std::string expected;
  };
  const Case cases[] = {
      {"two lines",
       [&] {
         model->shoopingModel->shoopingInfo = {line("A"), line("B")};
         payment->gotoalipay();
       },
       "A,B"},
      {"no lines",
       [&] {
         model->shoopingModel->shoopingInfo.clear();
         payment->gotoalipay();
       },
       ""},
      {"no name given", [&] { payment->buyByAlipayWithOrderNo(kOrderNo, "6800", std::nullopt); }, "ZEVO prod"},
      {"an empty name", [&] { payment->buyByAlipayWithOrderNo(kOrderNo, "6800", ""); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    const auto handed = PaymentService::sentOrders().size();
    c.start();
    ASSERT_TRUE(runUntil([&] { return !payment->busy() && zt::requestsAnswered(); }));
    ASSERT_EQ(calls("getPaySign").size(), 1u);
    EXPECT_EQ(calls("getPaySign")[0].params.at("prodName"), c.expected);
    ASSERT_EQ(PaymentService::sentOrders().size(), handed + 1);
    EXPECT_EQ(handedField("subject"), c.expected);
    EXPECT_EQ(handedField("body"), c.expected);
    awaitAnswer();
  }
}

// Whatever the order update's answer, the tap ends with a message and the next tap is heard:
// a reply with nothing in it, a reply that is no object, a server error, a cut connection.
TEST_F(OrderPaymentTest, EveryOrderUpdateAnswerEndsTheTap) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);  // should one get through
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  const Case cases[] = {
      {"empty object", {.f = "updatePayOrder", .times = 2, .body = "{}"}},
      {"empty list", {.f = "updatePayOrder", .times = 2, .body = "[]"}},
      {"bare text", {.f = "updatePayOrder", .times = 2, .body = "ok"}},
      {"null", {.f = "updatePayOrder", .times = 2, .body = "null"}},
      {"server error", {.f = "updatePayOrder", .times = 2, .status = 500, .body = "<h1>Internal Server Error</h1>"}},
      {"cut", {.f = "updatePayOrder", .times = 2, .closeAfterBytes = 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    server->faults().add(c.fault);
    for (int tap = 1; tap <= 2; ++tap) {
      ZEVOAlertView::hideAllHudViewWithAnimated(false);
      settle();
      payment->createOrder();
      ASSERT_TRUE(runUntil([&] { return !payment->busy() && zt::requestsAnswered(); })) << tap;
      EXPECT_NE(windowHudText(), "") << tap;
    }
    EXPECT_EQ(calls("updatePayOrder").size(), 2u);
    EXPECT_TRUE(calls("getPaySign").empty());
    EXPECT_TRUE(PaymentService::sentOrders().empty());
  }
}

// A request of the flow that the request manager drops never answers; its step ends all the
// same, and the next tap pays.
TEST_F(OrderPaymentTest, DroppedRequestsDoNotHoldTheFlow) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  struct Case {
    const char* name;
    const char* held;  // the call the stand-in holds while the drop happens
    std::function<void()> start;
    std::function<void()> drop;
  };
  const auto owner = DataCenter::newRequestOwner();
  const Case cases[] = {
      // The order update waits behind another request when the whole queue is cancelled.
      {"update waiting in the queue", MyAddressModel::kListFunction,
       [&] {
         MyAddressModel().requestData(nullptr, nullptr);
         payment->createOrder();
       },
       [] { DataCenter::sharedDataCenter().cancelAllRequest(); }},
      // The payment data is asked for a screen whose requests are dropped while it waits.
      {"payment data of a dropped owner", "getPaySign",
       [&] {
         DataCenter::RequestOwnerScope scope(owner);
         payment->createOrder();
       },
       [&] { DataCenter::sharedDataCenter().cancelRequestsOfOwner(owner); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    const int held = server->faults().add({.f = c.held, .delaySeconds = 60});
    c.start();
    ASSERT_TRUE(runUntil([&] { return calls(c.held).size() == 1; }));
    ASSERT_TRUE(payment->busy());
    c.drop();
    EXPECT_TRUE(runUntil([&] { return !payment->busy(); }));
    server->faults().remove(held);
    server->releaseStalls();
    waitUntilIdle();
    const auto handed = PaymentService::sentOrders().size();
    tap();
    EXPECT_EQ(PaymentService::sentOrders().size(), handed + 1) << "the next tap pays";
  }
}

// A question to the service that is dropped counts as one unconfirmed try: the service is
// asked again, and the flow does not stay in its check for good.
TEST_F(OrderPaymentTest, DroppedConfirmationCountsAsATry) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  tap();
  ASSERT_TRUE(payment->inFlight());
  const auto owner = DataCenter::newRequestOwner();
  server->faults().add({.f = "queryPayOrder", .delaySeconds = 60});
  {
    DataCenter::RequestOwnerScope scope(owner);
    fnd::NotificationCenter::defaultCenter().post(OrderPayment::kPaidNotification, {}, fnd::Json{{"result", "1"}});
  }
  ASSERT_TRUE(runUntil([&] { return calls("queryPayOrder").size() == 1; }));
  DataCenter::sharedDataCenter().cancelRequestsOfOwner(owner);
  server->releaseStalls();
  settle();
  for (std::size_t asked = 2; asked <= std::size_t(OrderPayment::kConfirmTries); ++asked) {
    advance(OrderPayment::kConfirmInterval);
    ASSERT_TRUE(runUntil([&] { return calls("queryPayOrder").size() == asked; })) << asked;
    waitUntilIdle();
  }
  EXPECT_FALSE(payment->confirming());
  EXPECT_EQ(windowHudText(), OrderPayment::kConfirming);
}

// While the service is asked about a paid result, the order cannot be paid again; once it has
// given its last answer, a tap pays anew.
TEST_F(OrderPaymentTest, NoSecondPaymentWhileTheServiceIsAsked) {
  PaymentService::setNotifies(false);
  tap();
  ASSERT_TRUE(payment->confirming());
  payment->createOrder();
  waitUntilIdle();
  EXPECT_EQ(calls("updatePayOrder").size(), 1u);
  confirmRounds(OrderPayment::kConfirmTries);
  EXPECT_FALSE(payment->confirming());
  EXPECT_EQ(windowHudText(), OrderPayment::kConfirming);
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  tap();
  EXPECT_EQ(calls("updatePayOrder").size(), 2u);
  EXPECT_EQ(PaymentService::sentOrders().size(), 2u);
}

// While a payment is awaited, a result text that is no payment result reads as not paid.
TEST_F(OrderPaymentTest, UnreadableResultTextIsNotPaid) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  tap();
  ASSERT_TRUE(payment->inFlight());
  for (const char* text : {"", "garbage", "resultStatus={9000", "resultStatus={abc};memo={};result={}"}) {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    settle();
    payment->wapPaymentResult(text);
    EXPECT_EQ(windowHudText(), OrderPayment::kNotPaid) << text;
  }
  waitUntilIdle();
  EXPECT_TRUE(calls("queryPayOrder").empty());
}

// With the debug log on, a whole payment logs none of the order text, the signed order, the
// signatures, the result text or the keys.
TEST_F(OrderPaymentTest, NothingOfThePaymentReachesTheLog) {
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  tap();
  const std::string log = testing::internal::GetCapturedStderr();
  ZEVO_API_Log::showDebugInfo(false);
  ASSERT_TRUE(payment->paid());
  const std::string signedOrder = PaymentService::sentOrders().at(0).order;
  const std::string signature = PaymentService::fields(signedOrder)["sign"];
  const std::string merchantKey = zt::standinBundleSettings().value("alipayprivatekey", "");
  for (const std::string& secret : {std::string("out_trade_no"), std::string("resultStatus"), std::string("sign="),
                                    signature.substr(0, 24), handedField("out_trade_no"), merchantKey.substr(60, 24),
                                    std::string("mobile.securitypay.pay"), std::string("BEGIN")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// The stand-in service's side: the order update keeps the user's choices, the payment data
// answers only the payable amount of an unpaid order, and only the gateway's signed notice for
// a trade and its amount makes the order paid.
TEST_F(OrderPaymentTest, ServiceKeepsChoicesChargesThePayableAmountAndTrustsOnlySignedNotices) {
  model->shoopingModel->couponAmount = "500";
  model->shoopingModel->couponCode = "DH0500C";
  model->myAddress->addressNo = "A1002";
  model->needFaPiao = true;
  int updated = 0;
  model->requestData([&](const fnd::Json&) { ++updated; }, nullptr, 1);
  waitUntilIdle();
  ASSERT_EQ(updated, 1);
  auto kept = serviceOrder();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->couponAmount, "500");
  EXPECT_EQ(kept->couponCode, "DH0500C");
  EXPECT_EQ(kept->isNeedReceipt, 1);
  ASSERT_TRUE(kept->addressModel);
  EXPECT_EQ(kept->addressModel->addressNo, "A1002");
  EXPECT_EQ(kept->addressModel->cityName, "深圳市");

  auto paySign = [&](const std::string& amount, int payType) {
    std::string trade = "refused";
    MyOrderManager().getPaySignWithOrderNo(kOrderNo, amount, "熊猫毛绒公仔", [&](const fnd::Json& reply) {
      trade = reply.value("out_trade_no", "");
    }, nullptr, payType);
    waitUntilIdle();
    return trade;
  };
  EXPECT_EQ(paySign("6800", 1), "refused") << "the order's amount, not less its coupon";
  EXPECT_EQ(paySign("6300", 2), "refused") << "another pay mode";
  const std::string trade = paySign("6300", 1);
  ASSERT_NE(trade, "refused");
  EXPECT_NE(paySign("6300", 1), trade) << "each request a fresh trade";

  const std::string gatewayKey = fixtureText("payment/payment_service_key.pem");
  auto notice = [&](std::map<std::string, std::string> fields, const std::string& key) {
    fields["sign_type"] = "RSA";
    fields["sign"] = fnd::base64Encode(fnd::rsaSha1Sign(PaymentService::noticeContent(fields), key).value_or(""));
    std::string body;
    for (const auto& [name, value] : fields)
      body += (body.empty() ? "" : "&") + name + "=" + PaymentService::escaped(value);
    return body;
  };
  const std::map<std::string, std::string> good = {
      {"out_trade_no", trade}, {"total_fee", "63.00"}, {"trade_status", "TRADE_SUCCESS"}};
  auto with = [&](const char* key, const char* value) {
    auto fields = good;
    fields[key] = value;
    return fields;
  };
  struct Notice {
    const char* name;
    std::string body;
    const char* method = "POST";
  };
  const Notice refused[] = {
      {"another amount", notice(with("total_fee", "0.01"), gatewayKey)},
      {"another trade", notice(with("out_trade_no", "Z20261200013-00000000"), gatewayKey)},
      {"not a success", notice(with("trade_status", "WAIT_BUYER_PAY"), gatewayKey)},
      {"signed by another key", notice(good, fixtureText("payment/merchant_key.pem"))},
      {"unsigned", "out_trade_no=" + trade + "&total_fee=63.00&trade_status=TRADE_SUCCESS"},
      {"not a post", notice(good, gatewayKey), "GET"},
  };
  httplib::Client gateway(server->baseUrl());
  const std::string path = PaymentServiceOrder::kNotifyPath;
  auto send = [&](const Notice& n) {
    auto reply = std::string(n.method) == "POST"
                     ? gateway.Post(path, n.body, "application/x-www-form-urlencoded")
                     : gateway.Get(path + "?" + n.body);
    return reply ? reply->body : std::string();
  };
  for (const auto& n : refused) {
    EXPECT_EQ(send(n), R"("fail")") << n.name;
    EXPECT_EQ(serviceOrder()->status, 1) << n.name;
  }
  EXPECT_EQ(send({"genuine", notice(good, gatewayKey)}), R"("success")");
  EXPECT_EQ(serviceOrder()->status, 2);
  EXPECT_EQ(send({"again", notice(good, gatewayKey)}), R"("success")") << "a repeated notice is answered alike";
  EXPECT_EQ(paySign("6300", 1), "refused") << "a paid order";
}

}  // namespace
