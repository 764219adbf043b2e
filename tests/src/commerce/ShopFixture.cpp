#include "tests/src/commerce/ShopFixture.hpp"

#include "platform/foundation/Files.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/Application.hpp"
#include "src/commerce/MyOrderManager.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace shopt {

namespace {

const zt::StandinClient kShopClient{
    .appId = "shop-app", .secret = "shop-secret", .device = "shop-device", .pcode = "4", .imageBase = false};

// Counts on through the whole process and is not reset between tests, so no two share a token: the
// first test signs in with shop-token-1, the next with shop-token-2.
int g_shopTokens = 0;

}  // namespace

std::unique_ptr<standin::StandinServer> ShopFixture::server;

void ShopFixture::SetUpTestSuite() {
  server = zt::startStandin(kShopClient);
}

void ShopFixture::TearDownTestSuite() {
  server.reset();
}

void ShopFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  zt::resetServiceClient(true);
  // Leaves SetUp at once when the server did not start, so the dereference below never meets a
  // null pointer.
  ASSERT_TRUE(server && server->running());
  auto client = kShopClient;
  client.token = "shop-token-" + std::to_string(++g_shopTokens);
  zt::signInto(*server, client);
}

void ShopFixture::TearDown() {
  zt::resetServiceClient(false);
  zt::UiTest::TearDown();
}

void ShopFixture::waitUntilIdle() {
  EXPECT_TRUE(runUntil(zt::requestsAnswered));
  settle();
}

std::vector<standin::JournalEntry> ShopFixture::calls(const std::string& f) const {
  return zt::callsOf(*server, f);
}

std::vector<std::string> ShopFixture::functions() const {
  std::vector<std::string> out;
  for (auto& entry : server->journal().entries()) out.push_back(entry.f);
  return out;
}

std::string ShopFixture::windowHudText() const {
  auto huds = ui::ProgressHUD::allHUDsForView(window());
  return huds.empty() ? "" : huds.back()->labelText();
}

void ShopFixture::answer(const std::string& f, const std::string& body) {
  server->faults().add({.f = f, .body = body});
}

std::shared_ptr<ZEVO_AppDelegate> ShopFixture::payThroughStandins() {
  fnd::Json config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
  config.update(zt::standinBundleSettings());
  config[PaymentServiceOrder::kNotifyHostSetting] = server->baseUrl().substr(std::string("http://").size());
  DataCenter::sharedDataCenter().setConfigDic(config);
  auto delegate = ZEVO_AppDelegate::make();
  ui::Application::shared().setDelegate(delegate);
  delegate->setWindow(window());
  auto key = [](const char* name) { return fnd::readFile(zt::fixture(name)).valueOr(""); };
  outside::PaymentService::setServiceKey(key("payment/payment_service_key.pem"));
  outside::PaymentService::setMerchantPublicKey(key("payment/merchant_public.pem"));
  return delegate;
}

std::shared_ptr<NewOrderModel> ShopFixture::serviceOrder(const std::string& orderNo) {
  std::shared_ptr<NewOrderModel> order;
  // The reply handler writes to the local by reference, so the wait below must come before the
  // return.
  MyOrderManager().queryPayOrder(
      orderNo, [&](const fnd::Json& reply) { order = MyOrderManager::orderInReply(reply, orderNo); }, nullptr);
  waitUntilIdle();
  return order;
}

std::string ShopFixture::earlierGenuineResult(const std::string& orderNo) {
  // The suffix makes it another trade: order "A1" gives a result for "A1-earlier".
  const std::string part = PaymentServiceOrder::getOrderInfo(PaymentServiceOrder::Settings::current(),
                                                             orderNo + "-earlier", "熊猫毛绒公仔", "熊猫毛绒公仔",
                                                             "68.00") +
                           "&success=\"true\"";
  return outside::PaymentService::resultText(9000, "", part,
                                             fnd::readFile(zt::fixture("payment/payment_service_key.pem")).valueOr(""));
}

}  // namespace shopt
