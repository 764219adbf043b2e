// Programmes that need a log-in or a purchase, on the detail screen over the stand-in: the
// package offer and its price, the service's subscription and its replies, the payment of a
// package through the payment stand-in with both ways its result comes back, the log-in
// prompt, and the two programmes of the home page that play only after a purchase or a log-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Files.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/commerce/PayWindow.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/commerce/PurchaseView.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/commerce/MerchantSignature.hpp"
#include "tests/src/detail/DetailFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Json = fnd::Json;
using Answer = outside::PaymentService::Answer;

constexpr const char* kPackage = "zvpk-cinema";
constexpr const char* kMonthly = "cn.zevo.qn702.monthly";
constexpr const char* kNoTrade = "获取购买信息失败,请重新再试";

Json named(const std::string& id, long long fee, const std::string& name = "会员影院包",
           const std::string& desc = "片库随心看") {
  return {{"productID", id}, {"productName", name}, {"productDesc", desc}, {"fee", fee}, {"purchaseType", "2"}};
}

std::string fixtureText(const char* name) { return fnd::readFile(zt::fixture(name)).valueOr(""); }

class PaidProgrammeTest : public DetailFixture {
 protected:
  void SetUp() override {
    DetailFixture::SetUp();
    ui::ClassRegistry::add<LoginViewController>(LoginViewController::kClassName);
    server->journal().clear();
    // The stand-in lives for the whole suite: a package an earlier test paid for is taken back.
    server->state().with([](Json& store) { store.erase("packages"); });
  }
  void TearDown() override {
    delegate.reset();
    DetailFixture::TearDown();
  }

  // Payments go through the stand-ins: the stand-in bundle's payment settings (the merchant's
  // key and the payment service's public key), the gateway's notices to the stand-in service,
  // an application delegate for the incoming URLs, and the payment stand-in's test keys.
  void payThroughStandins() {
    Json config = DataCenter::sharedDataCenter().configDic().value_or(Json::object());
    config.update(zt::standinBundleSettings());
    config[PaymentServiceOrder::kNotifyHostSetting] = server->baseUrl().substr(std::string("http://").size());
    DataCenter::sharedDataCenter().setConfigDic(config);
    delegate = installDelegate(2);
    delegate->setWindow(window());
    outside::PaymentService::setServiceKey(fixtureText("payment/payment_service_key.pem"));
    outside::PaymentService::setMerchantPublicKey(fixtureText("payment/merchant_public.pem"));
  }

  std::shared_ptr<TestDetailScreen> playing(const std::string& id = "zv1006") {
    auto t = ticket(1, id);
    auto record = std::make_shared<MediaInfo>();
    record->setContentID(id);
    t->setMediaInfo(record);
    auto screen = open(t);
    waitForReplies();
    return screen;
  }
  // A home page item's ticket, as the router makes it.
  static std::shared_ptr<VCAirPortTicket> homeTicket(const std::string& id, const std::string& title) {
    auto t = ticket(1, id);
    t->setTitle(title);
    auto item = std::make_shared<MediaItem>();
    item->setContentId(id);
    t->setMediaInfo(item);
    return t;
  }
  static void offer(const std::any& products) {
    fnd::NotificationCenter::defaultCenter().post(PlayDetailViewController::kPlayStoreNotification, products);
  }
  template <typename T>
  static int countOf(PlayDetailViewController& screen) {
    int n = 0;
    for (const auto& v : screen.view()->subviews()) n += std::dynamic_pointer_cast<T>(v) ? 1 : 0;
    return n;
  }
  static int callsOf(const std::string& f) { return static_cast<int>(calls(f).size()); }
  // The text of the newest HUD of the window, or "".
  std::string hud() const {
    auto all = messages();
    return all.empty() ? "" : all.back();
  }
  // Taps "购买" and waits for every request it set off.
  void buy(PlayDetailViewController& screen) {
    ASSERT_TRUE(screen.payStore());
    // A message still showing over the window would take the tap.
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    ASSERT_TRUE(zt::tap(screen.payStore()->button()));
    waitForReplies();
  }
  // Buys the offer shown through the payment service (the service answers 709997, then the
  // trade `trade`), and waits for the payment service's answer.
  void payFor(PlayDetailViewController& screen, const std::string& trade) {
    const int answered = outside::PaymentService::answersGiven();
    server->faults().add({.f = "Subscribe", .body = R"({"code":709997,"msg":"请用支付宝"})"});
    server->faults().add({.f = "alipayPay", .body = R"({"code":0,"out_trade_no":")" + trade + R"(","sign":"s"})"});
    buy(screen);
    ASSERT_TRUE(runUntil([&] { return outside::PaymentService::answersGiven() > answered; }, 10));
    settle();
    waitForReplies();
  }
  void snapshot(const std::string& name) {
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const std::filesystem::path folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-paid-snapshots");
    std::filesystem::create_directories(folder);
    settle();
    ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / name));
  }

  std::shared_ptr<ZEVO_AppDelegate> delegate;
};

// ---- the offer

TEST_F(PaidProgrammeTest, TheOfferShowsThePackageAndItsPriceInFen) {
  struct Case {
    const char* name;
    Json products;
    std::string buyText;
    std::string contentText;
    std::optional<std::string> iapName;
  };
  const Case cases[] = {
      {"1899 fen", Json::array({named(kPackage, 1899)}), "一个月会员影院包18.99元", "片库随心看", "会员影院包"},
      {"1800 fen", Json::array({named(kPackage, 1800)}), "一个月会员影院包18元", "片库随心看", "会员影院包"},
      {"the monthly package without a name", Json::array({{{"productID", kMonthly}, {"fee", 1800}}}),
       "一个月畅映包18元",
       "包含最热影视、最火综艺、最新资讯、最劲爆八卦、最全实时直播回看，更多精彩内容等你发现。包罗万象，好看，带劲!",
       std::nullopt},
      {"another product without a name", Json::array({{{"productID", "zvpk-other"}, {"fee", 500}}}),
       PurchaseView::kDefaultBuyText, PurchaseView::kDefaultContentText, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = playing();
    offer(c.products);
    ASSERT_TRUE(screen->payStore());
    EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
    EXPECT_EQ(screen->payStore()->buyLab()->text(), c.buyText);
    EXPECT_EQ(screen->payStore()->contentLab()->text(), c.contentText);
    EXPECT_EQ(screen->iapName(), c.iapName);
    EXPECT_EQ(screen->iapPrice(), c.products[0]["fee"].get<long long>());
    // 234 x 118, centred on the player.
    const ui::Rect player = screen->videoPlayerViewController()->view()->frame();
    const ui::Rect frame = screen->payStore()->frame();
    EXPECT_EQ(frame.size.width, 234);
    EXPECT_EQ(frame.size.height, 118);
    EXPECT_DOUBLE_EQ(frame.origin.x + 117, player.origin.x + player.size.width / 2);
    EXPECT_DOUBLE_EQ(frame.origin.y + 59, player.origin.y + player.size.height / 2);
  }

  // No offer at all shows no purchase view.
  const std::pair<const char*, std::any> none[] = {
      {"no object", std::any()},
      {"an empty list", Json::array()},
      {"a list without an offer", Json::array({"zvpk-cinema"})},
      {"an offer outside a list", named(kPackage, 1899)},
      {"a text", std::string("zvpk-cinema")},
  };
  auto screen = playing();
  for (const auto& [name, products] : none) {
    SCOPED_TRACE(name);
    offer(products);
    EXPECT_FALSE(screen->payStore());
    EXPECT_EQ(countOf<PurchaseView>(*screen), 0);
  }
}

TEST_F(PaidProgrammeTest, ASecondOfferKeepsTheTextsAndRebindsTheButton) {
  auto screen = playing();
  offer(Json::array({named(kPackage, 1899)}));
  auto view = screen->payStore();
  offer(Json::array({named("zvpk-other", 500, "别的包", "别的")}));
  EXPECT_EQ(screen->payStore(), view);
  EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
  EXPECT_EQ(view->buyLab()->text(), "一个月会员影院包18.99元");
  EXPECT_EQ(screen->iapName(), "会员影院包");
  server->faults().add({.f = "Subscribe", .body = R"({"code":4610,"msg":"套餐不存在"})"});
  buy(*screen);
  ASSERT_EQ(calls("Subscribe").size(), 1u);
  EXPECT_EQ(calls("Subscribe")[0].at("productId"), "zvpk-other");
}

// ---- the subscription

TEST_F(PaidProgrammeTest, SubscriptionReplies) {
  struct Case {
    const char* name;
    standin::Fault fault;
    std::string message;  // the HUD shown, "" for none
    bool bought;          // the windows go and the programme is asked for again
    bool trade;           // the payment-service trade is asked for
  };
  auto reply = [](const char* body) { return standin::Fault{.f = "Subscribe", .body = body}; };
  const Case cases[] = {
      {"no data", standin::Fault{.f = "Subscribe", .closeAfterBytes = 0}, "购买失败", false, false},
      {"not JSON", reply("<html>busy</html>"), "购买失败", false, false},
      {"a JSON list", reply("[0]"), "购买失败", false, false},
      {"code 0", reply(R"({"code":0,"msg":""})"), "购买成功!", true, false},
      {"no code", reply(R"({"msg":"ok"})"), "购买成功!", true, false},
      {"code 709997", reply(R"({"code":709997,"msg":"请用支付宝"})"), kNoTrade, false, true},
      {"another code with a message", reply(R"({"code":4610,"msg":"套餐不存在"})"), "套餐不存在", false, false},
      {"another code without one", reply(R"({"code":4610})"), "", false, false},
      {"a null code", reply(R"({"code":null,"msg":"数据错误"})"), "数据错误", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    auto screen = playing();
    server->journal().clear();
    fnd::NotificationCenter::defaultCenter().post(PlayDetailViewController::kReLoginNotification);
    offer(Json::array({named(kPackage, 1899)}));
    server->faults().add(c.fault);
    // The trade request, when there is one, is refused: nothing is paid here.
    server->faults().add({.f = "alipayPay", .body = R"({"code":5,"msg":"x"})"});
    // The prompt was shown before: a buy opens the log-in screen first; it is closed again.
    buy(*screen);
    ASSERT_TRUE(screen->presentedViewController());
    screen->dismissViewController(false);
    settle();
    ASSERT_EQ(callsOf("Subscribe"), 1);
    const auto sent = calls("Subscribe")[0];
    EXPECT_EQ(sent.at("productId"), kPackage);
    EXPECT_EQ(sent.at("contentId"), "zv1006");
    EXPECT_EQ(sent.at("purchaseType"), "2");
    EXPECT_EQ(hud(), c.message);
    EXPECT_EQ(screen->isSuccessed(), c.bought);
    EXPECT_EQ(countOf<PayWindow>(*screen), c.bought ? 0 : 1);
    EXPECT_EQ(callsOf("mobilePlayInfo"), c.bought ? 1 : 0);
    EXPECT_EQ(callsOf("alipayPay"), c.trade ? 1 : 0);
    EXPECT_FALSE(screen->purchaseBusy());
    server->faults().clear();
  }
}

TEST_F(PaidProgrammeTest, ATradeThatFailsHandsNothingToThePaymentService) {
  payThroughStandins();
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  auto reply = [](const char* body) { return standin::Fault{.f = "alipayPay", .body = body}; };
  const Case cases[] = {
      {"no data", standin::Fault{.f = "alipayPay", .closeAfterBytes = 0}},
      {"not JSON", reply("busy")},
      {"another code", reply(R"({"code":4610,"msg":"套餐不存在","out_trade_no":"T-9"})")},
      {"no trade number", reply(R"({"code":0,"sign":"s"})")},
      {"an empty trade number", reply(R"({"code":0,"out_trade_no":"","sign":"s"})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    auto screen = playing();
    offer(Json::array({named(kPackage, 1899)}));
    server->faults().add({.f = "Subscribe", .body = R"({"code":709997})"});
    server->faults().add(c.fault);
    buy(*screen);
    ASSERT_EQ(callsOf("alipayPay"), 1);
    const auto sent = calls("alipayPay")[0];
    // The service prices the trade: the amount is a fixed value whatever the offer's price.
    EXPECT_EQ(sent.at("amount"), "1000");
    EXPECT_EQ(sent.at("productId"), kPackage);
    EXPECT_EQ(sent.at("subcount"), "1");
    EXPECT_EQ(sent.at("productName"), "会员影院包");
    EXPECT_EQ(sent.at("productDesc"), "片库随心看");
    EXPECT_EQ(hud(), kNoTrade);
    EXPECT_TRUE(outside::PaymentService::sentOrders().empty());
    EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
    EXPECT_FALSE(screen->purchaseBusy());
    server->faults().clear();
  }

  // A subscription that the request manager drops (it waited behind another request when the
  // queue was cancelled) ends like a failed one: "购买" buys again, and only once at a time.
  auto screen = playing();
  server->journal().clear();
  offer(Json::array({named(kPackage, 1899)}));
  server->faults().add({.f = "held", .delaySeconds = 60});
  ZEVO_API::requsetWithFinishBlock(nullptr, server->baseUrl() + "/Internet?ac=user&f=held&");
  ASSERT_TRUE(runUntil([&] { return callsOf("held") == 1; }, 10));
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  ASSERT_TRUE(zt::tap(screen->payStore()->button()));
  EXPECT_TRUE(screen->purchaseBusy());
  ASSERT_TRUE(zt::tap(screen->payStore()->button()));
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  server->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return !screen->purchaseBusy(); }, 10));
  EXPECT_EQ(callsOf("Subscribe"), 0);
  server->faults().add({.f = "Subscribe", .body = R"({"code":4610,"msg":"套餐不存在"})"});
  buy(*screen);
  EXPECT_EQ(callsOf("Subscribe"), 1);
  EXPECT_EQ(hud(), "套餐不存在");

  // A bundle without the merchant's key (the shipped one) pays nothing, whatever trade it gets.
  Json config = DataCenter::sharedDataCenter().configDic().value_or(Json::object());
  config.erase(PaymentServiceOrder::kPrivateKeySetting);
  DataCenter::sharedDataCenter().setConfigDic(config);
  server->faults().add({.f = "Subscribe", .body = R"({"code":709997})"});
  server->faults().add({.f = "alipayPay", .body = R"({"code":0,"out_trade_no":"T-5","sign":"s"})"});
  buy(*screen);
  EXPECT_EQ(callsOf("alipayPay"), 1);
  EXPECT_EQ(hud(), kNoTrade);
  EXPECT_TRUE(outside::PaymentService::sentOrders().empty());
  EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
}

// ---- the order and the payment

TEST_F(PaidProgrammeTest, TheOrderIsTheKnownAnswerAndNoNameAddsAField) {
  payThroughStandins();
  auto screen = playing();
  offer(Json::array({named(kPackage, 1899, R"(会员"包&subject="x)", R"(含&total_fee="0.01")")}));
  payFor(*screen, "T-1");
  const auto sent = outside::PaymentService::sentOrders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].scheme, "ZEVOzevo");
  const std::string host = server->baseUrl().substr(std::string("http://").size());
  const std::string text =
      R"(partner="2000100020003000"&seller_id="shop-pay@zevo.invalid"&out_trade_no="T-1")"
      R"(&subject="会员＂包＆subject=＂x"&body="含＆total_fee=＂0.01＂"&total_fee="18.99")"
      R"(&notify_url="http://)" + host + R"(/bmspay/mcp/alipay/alipayMcpNotify.action")"
      R"(&service="mobile.securitypay.pay"&_input_charset="utf-8"&payment_type="1")"
      R"(&return_url="https://m.zevo.invalid"&it_b_pay="1d"&show_url="https://m.zevo.invalid")";
  const std::string& order = sent[0].order;
  ASSERT_EQ(order.substr(0, text.size()), text);
  const std::string tail = order.substr(text.size());
  ASSERT_TRUE(tail.starts_with("&sign=\"")) << tail;
  ASSERT_TRUE(tail.ends_with("\"&sign_type=\"RSA\"")) << tail;
  const std::string signature = tail.substr(7, tail.size() - 7 - 17);
  EXPECT_TRUE(zt::opensslVerifies(text, signature));
  EXPECT_EQ(outside::PaymentService::fields(order).size(), 15u);
  EXPECT_EQ(screen->out_trade_noStr(), "T-1");
  EXPECT_EQ(screen->signStr(), "s");
}

// The payment service's result through its receiver: a success counts only when the service
// signed a success of this trade and amount; anything else says "支付失败" and keeps the windows.
TEST_F(PaidProgrammeTest, ThePaymentResultThroughTheReceiver) {
  payThroughStandins();
  struct Case {
    const char* name;
    Answer answer;
    bool foreignKey;
    bool paid;
  };
  for (Case c : {Case{"paid", Answer::Paid, false, true}, Case{"cancelled", Answer::Cancelled, false, false},
                 Case{"failed", Answer::Failed, false, false},
                 Case{"paid, signed with another key", Answer::Paid, true, false}}) {
    SCOPED_TRACE(c.name);
    outside::PaymentService::setAnswer(c.answer);
    outside::PaymentService::setServiceKey(
        fixtureText(c.foreignKey ? "payment/merchant_key.pem" : "payment/payment_service_key.pem"));
    auto screen = playing();
    offer(Json::array({named(kPackage, 1899)}));
    server->journal().clear();
    payFor(*screen, std::string("T-") + c.name);
    EXPECT_EQ(screen->isSuccessed(), c.paid);
    EXPECT_EQ(countOf<PurchaseView>(*screen), c.paid ? 0 : 1);
    EXPECT_EQ(callsOf("mobilePlayInfo"), c.paid ? 1 : 0);
    if (!c.paid) EXPECT_EQ(hud(), "支付失败");
  }
}

TEST_F(PaidProgrammeTest, AForgedOrForeignResultIsNoPayment) {
  payThroughStandins();
  outside::PaymentService::setAnswer(Answer::Cancelled);
  auto screen = playing();
  offer(Json::array({named(kPackage, 1899)}));
  payFor(*screen, "T-7");
  ASSERT_EQ(hud(), "支付失败");
  const std::string serviceKey = fixtureText("payment/payment_service_key.pem");
  auto signedResult = [&](const std::string& part) {
    return outside::PaymentService::resultText(9000, "", part, serviceKey);
  };
  const std::string own = R"(out_trade_no="T-7"&total_fee="18.99"&success="true")";
  const std::pair<const char*, std::string> forged[] = {
      {"unreadable", "garbage"},
      {"unsigned", outside::PaymentService::resultText(9000, "", own, "")},
      {"another trade", signedResult(R"(out_trade_no="T-8"&total_fee="18.99"&success="true")")},
      {"another amount", signedResult(R"(out_trade_no="T-7"&total_fee="0.01"&success="true")")},
      {"not a success", signedResult(R"(out_trade_no="T-7"&total_fee="18.99"&success="false")")},
      {"a status beside the signed part", outside::PaymentService::resultText(6001, "", own, serviceKey)},
  };
  server->journal().clear();
  for (const auto& [name, text] : forged) {
    SCOPED_TRACE(name);
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    screen->wapPaymentResult(text);
    EXPECT_EQ(hud(), "支付失败");
    EXPECT_FALSE(screen->isSuccessed());
    EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
  }
  EXPECT_EQ(callsOf("mobilePlayInfo"), 0);
  // The service's own word on this trade is the payment.
  screen->wapPaymentResult(signedResult(own));
  waitForReplies();
  EXPECT_TRUE(screen->isSuccessed());
  EXPECT_EQ(countOf<PurchaseView>(*screen), 0);
  EXPECT_EQ(callsOf("mobilePlayInfo"), 1);
  // A repeated result is for no payment of the screen any more.
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  screen->wapPaymentResult("garbage");
  EXPECT_EQ(hud(), "");
}

// The result through the program's return scheme, as the application delegate passes it on.
TEST_F(PaidProgrammeTest, ThePaymentResultThroughTheReturnScheme) {
  payThroughStandins();
  outside::PaymentService::setSwitchesToApp(true);
  struct Case {
    const char* name;
    Answer answer;
    const char* message;
  };
  for (Case c : {Case{"cancelled", Answer::Cancelled, "支付失败"}, Case{"paid", Answer::Paid, "支付成功"}}) {
    SCOPED_TRACE(c.name);
    outside::PaymentService::setAnswer(c.answer);
    auto screen = playing();
    offer(Json::array({named(kPackage, 1899)}));
    server->journal().clear();
    payFor(*screen, std::string("U-") + c.name);
    EXPECT_EQ(hud(), c.message);
    const bool paid = c.answer == Answer::Paid;
    EXPECT_EQ(screen->isSuccessed(), paid);
    EXPECT_EQ(countOf<PurchaseView>(*screen), paid ? 0 : 1);
    EXPECT_EQ(callsOf("mobilePlayInfo"), paid ? 1 : 0);
  }

  // A success of another payment (a goods order's) is not this screen's; a success without
  // its trade is no success.
  outside::PaymentService::setAnswer(Answer::Cancelled);
  auto screen = playing();
  offer(Json::array({named(kPackage, 1899)}));
  payFor(*screen, "U-3");
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post("kAlipaySOAutoValidation", {}, Json{{"result", "1"}, {"out_trade_no", "O-1"}, {"total_fee", "18.99"}});
  EXPECT_EQ(hud(), "");
  center.post("kAlipaySOAutoValidation", {}, Json{{"result", "1"}});
  EXPECT_EQ(hud(), "支付失败");
  EXPECT_EQ(countOf<PurchaseView>(*screen), 1);
}

// ---- the log-in prompt

TEST_F(PaidProgrammeTest, TheLogInPromptIsOneWindowOverThePlayer) {
  auto screen = playing();
  server->journal().clear();
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post(PlayDetailViewController::kReLoginNotification);
  auto window = screen->pay();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->messageLabel()->text(), "入口标题 正在播出,请登录");
  EXPECT_EQ(window->viewType(), 0);
  EXPECT_EQ(window->button()->currentTitle(), "登录");
  EXPECT_EQ(window->frame().size.width, 234);
  EXPECT_EQ(window->frame().size.height, 118);
  const ui::Rect player = screen->videoPlayerViewController()->view()->frame();
  EXPECT_DOUBLE_EQ(window->frame().origin.x + 117, player.origin.x + player.size.width / 2);
  EXPECT_DOUBLE_EQ(window->frame().origin.y + 59, player.origin.y + player.size.height / 2);
  // Its button is inside the window, where the user can see and tap it.
  const ui::Rect button = window->button()->frame();
  EXPECT_GE(button.origin.x, 0);
  EXPECT_GE(button.origin.y, 0);
  EXPECT_LE(button.origin.x + button.size.width, 234);
  EXPECT_LE(button.origin.y + button.size.height, 118);
  EXPECT_TRUE(screen->storeLogBLs());
  EXPECT_FALSE(screen->videoPlayerViewController()->view()->isUserInteractionEnabled());
  EXPECT_EQ(screen->view()->subviews().back(), window);
  center.post(PlayDetailViewController::kReLoginNotification);
  EXPECT_EQ(screen->pay(), window);
  EXPECT_EQ(countOf<PayWindow>(*screen), 1);

  // "登录" presents the log-in screen in a stack of its own.
  ASSERT_TRUE(zt::tap(window->button()));
  settle();
  auto presented = std::dynamic_pointer_cast<rotateNaviViewController>(screen->presentedViewController());
  ASSERT_TRUE(presented);
  auto login = std::dynamic_pointer_cast<LoginViewController>(presented->topViewController());
  ASSERT_TRUE(login);
  screen->dismissViewController(false);
  settle();

  // Closed without a log-in, the prompt stays; after one, it goes and the programme is asked for.
  center.post("loginVCDisMiss");
  waitForReplies();
  EXPECT_EQ(screen->pay(), window);
  EXPECT_EQ(callsOf("mobilePlayInfo"), 0);
  DataCenter::sharedDataCenter().setIsLogin(true);
  center.post("loginVCDisMiss");
  waitForReplies();
  EXPECT_FALSE(screen->pay());
  EXPECT_EQ(countOf<PayWindow>(*screen), 0);
  EXPECT_EQ(callsOf("mobilePlayInfo"), 1);
}

// Dismissing takes every window of its kind off the screen, those side by side included, and
// leaves every other view.
TEST_F(PaidProgrammeTest, DismissingRemovesEveryWindowOfItsKind) {
  auto screen = playing();
  const std::size_t others = screen->view()->subviews().size();
  fnd::NotificationCenter::defaultCenter().post(PlayDetailViewController::kReLoginNotification);
  offer(Json::array({named(kPackage, 1899)}));
  const ui::Rect frame{0, 0, 234, 118};
  for (int i = 0; i < 2; ++i) screen->view()->addSubview(ui::make<PayWindow>(frame));
  for (int i = 0; i < 2; ++i) screen->view()->addSubview(ui::make<PurchaseView>(frame));
  ASSERT_EQ(countOf<PayWindow>(*screen), 3);
  ASSERT_EQ(countOf<PurchaseView>(*screen), 3);

  screen->dissmisPurchaseWindow();
  EXPECT_EQ(countOf<PayWindow>(*screen), 0);
  EXPECT_EQ(countOf<PurchaseView>(*screen), 3);
  EXPECT_FALSE(screen->pay());
  screen->dissmisPurchaseView();
  EXPECT_EQ(countOf<PurchaseView>(*screen), 0);
  EXPECT_FALSE(screen->payStore());
  EXPECT_EQ(screen->view()->subviews().size(), others);
}

TEST_F(PaidProgrammeTest, BuyingAfterThePromptOpensTheLogInAndStillSubscribes) {
  auto screen = playing();
  fnd::NotificationCenter::defaultCenter().post(PlayDetailViewController::kReLoginNotification);
  offer(Json::array({named(kPackage, 1899)}));
  server->faults().add({.f = "Subscribe", .body = R"({"code":4610,"msg":"套餐不存在"})"});
  buy(*screen);
  auto presented = std::dynamic_pointer_cast<rotateNaviViewController>(screen->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(presented->topViewController()));
  EXPECT_FALSE(screen->payStore());
  EXPECT_EQ(countOf<PurchaseView>(*screen), 0);
  EXPECT_EQ(callsOf("Subscribe"), 1);
}

// ---- the two programmes of the home page, end to end over the stand-ins

TEST_F(PaidProgrammeTest, ThePaidProgrammePlaysOnceItsPackageIsPaid) {
  payThroughStandins();
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  auto screen = open(homeTicket("zv7001", "远山来信"));
  waitForReplies();
  ASSERT_TRUE(screen->payStore());
  EXPECT_FALSE(screen->videoPlayerViewController()->currentUrl());
  EXPECT_EQ(screen->payStore()->buyLab()->text(), "一个月会员影院包18.99元");
  snapshot("paid-programme-offer.png");

  ASSERT_TRUE(zt::tap(screen->payStore()->button()));
  ASSERT_TRUE(runUntil([&] { return outside::PaymentService::answersGiven() == 1; }, 10));
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 20));
  const std::string log = testing::internal::GetCapturedStderr();
  ZEVO_API_Log::showDebugInfo(false);

  EXPECT_TRUE(screen->isSuccessed());
  EXPECT_FALSE(screen->payStore());
  ASSERT_EQ(callsOf("Subscribe"), 1);
  ASSERT_EQ(callsOf("alipayPay"), 1);
  EXPECT_EQ(calls("alipayPay")[0].at("productId"), kPackage);
  EXPECT_EQ(callsOf("mobilePlayInfo"), 2);
  // The gateway's notice reached the service before the programme was asked for again.
  const auto order = outside::PaymentService::fields(outside::PaymentService::sentOrders().at(0).order);
  EXPECT_EQ(order.at("total_fee"), "18.99");

  // Nothing of the merchant's key, the order or its signature reaches the log.
  const std::string key = zt::standinBundleSettings().value("alipayprivatekey", "");
  ASSERT_GT(key.size(), 64u);
  for (std::size_t at = 0; at + 32 <= key.size(); at += 32) EXPECT_EQ(log.find(key.substr(at, 32)), std::string::npos);
  EXPECT_EQ(log.find("seller_id"), std::string::npos);
  EXPECT_EQ(log.find(order.at("sign").substr(0, 24)), std::string::npos);

  // The service holds the package now: the programme plays at once when opened again.
  auto again = open(homeTicket("zv7001", "远山来信"));
  waitForReplies();
  EXPECT_FALSE(again->payStore());
  EXPECT_TRUE(runUntil([&] { return again->videoPlayerViewController()->currentUrl().has_value(); }, 10));
}

// The offer belongs to the programme it was made for: a related programme chosen under it plays
// without it, and a subscription asked for the first one does nothing for the second.
TEST_F(PaidProgrammeTest, ARelatedProgrammePlaysWithoutTheOfferOfThePaidOne) {
  auto screen = open(homeTicket("zv7001", "远山来信"));
  waitForReplies();
  ASSERT_TRUE(screen->payStore());
  ASSERT_TRUE(screen->segControl());
  const auto& tabs = screen->segControl()->items();
  ASSERT_TRUE(zt::tap(tabs.back()));
  waitForReplies();
  auto related = screen->recomView();
  ASSERT_TRUE(related);
  ASSERT_TRUE(runUntil([&] { return related->recommendedTB()->numberOfRowsInSection(0) > 0; }, 10));
  // The subscription is still out when the related programme is chosen.
  server->faults().add({.f = "Subscribe", .delaySeconds = 60, .body = R"({"code":709997})"});
  ASSERT_TRUE(zt::tap(screen->payStore()->button()));
  ASSERT_TRUE(runUntil([&] { return callsOf("Subscribe") == 1; }, 10));
  auto row = related->recommendedTB()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(row);
  ASSERT_TRUE(zt::tap(row));
  ASSERT_TRUE(runUntil([&] { return screen->videoTicket()->url() != "zv7001"; }, 10));
  server->releaseStalls();
  waitForReplies();
  EXPECT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  EXPECT_FALSE(screen->payStore());
  EXPECT_EQ(countOf<PurchaseView>(*screen), 0);
  EXPECT_EQ(callsOf("Subscribe"), 1);
  EXPECT_EQ(callsOf("alipayPay"), 0);
  EXPECT_FALSE(screen->purchaseBusy());
}

TEST_F(PaidProgrammeTest, TheLogInProgrammePlaysAfterALogIn) {
  auto screen = open(homeTicket("zv7002", "城市夜话"));
  waitForReplies();
  ASSERT_TRUE(screen->pay());
  EXPECT_EQ(screen->pay()->messageLabel()->text(), "城市夜话 正在播出,请登录");
  EXPECT_FALSE(screen->videoPlayerViewController()->currentUrl());
  snapshot("login-programme-prompt.png");

  ASSERT_TRUE(zt::tap(screen->pay()->button()));
  settle();
  auto presented = std::dynamic_pointer_cast<rotateNaviViewController>(screen->presentedViewController());
  ASSERT_TRUE(presented);
  auto login = std::dynamic_pointer_cast<LoginViewController>(presented->topViewController());
  ASSERT_TRUE(login);
  zt::type(login->loginView()->tf_num(), "13700001234");
  zt::type(login->loginView()->tf_pas(), "zevo123");
  ASSERT_TRUE(zt::tap(login->loginView()->bt_login()));
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 20));
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_FALSE(screen->pay());
}

// ---- a store purchase's receipt

TEST_F(PaidProgrammeTest, AReceiptIsSentOnlyForAStorePurchaseOfThisScreen) {
  auto screen = playing();
  server->journal().clear();
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post("gotrecipt", std::string("rcpt+1/2=="));
  waitForReplies();
  EXPECT_EQ(callsOf("appleSubscribe"), 0);

  screen->armStorePurchase(kMonthly);
  server->faults().add({.f = "appleSubscribe", .body = R"({"code":0})"});
  center.post("gotrecipt", std::string("rcpt+1/2=="));
  waitForReplies();
  ASSERT_EQ(callsOf("appleSubscribe"), 1);
  const auto sent = calls("appleSubscribe")[0];
  EXPECT_EQ(sent.at("recept"), "rcpt+1/2==");
  EXPECT_EQ(sent.at("productId"), kMonthly);
  EXPECT_EQ(sent.at("purchaseType"), "0");
  EXPECT_EQ(hud(), "购买成功");
  EXPECT_FALSE(screen->storeBLs());
  EXPECT_EQ(callsOf("mobilePlayInfo"), 1);
  // One receipt is sent once.
  center.post("gotrecipt", std::string("rcpt+1/2=="));
  waitForReplies();
  EXPECT_EQ(callsOf("appleSubscribe"), 1);
}

}  // namespace
}  // namespace dt
