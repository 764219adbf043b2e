// The paid and log-in programmes of the stand-in: their play refusals, the subscription, the
// package trade, and the gateway's notice that makes the package the user's.
#include "platform/foundation/Files.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "platform/foundation/UrlParts.hpp"
#include "tests/standin/StandinFixture.hpp"
#include "tests/support/AppTest.hpp"

namespace standin_test {
namespace {

constexpr const char* kNotifyPath = "/bmspay/mcp/alipay/alipayMcpNotify.action";

class PaidProgrammesTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    auto gateway = fnd::readFile(fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data/payment/gateway_public.pem");
    ASSERT_TRUE(gateway);
    writeText(data_ / "payment/gateway_public.pem", *gateway);
  }
  // A call of the "user" group with one product; the device is the caller.
  fnd::Json user(const std::string& f, const std::string& product) {
    const std::string items = "ac=user&f=" + f + "&productId=" + product + "&token=dev-1";
    return getJson(signedTarget("/Internet", items, items));
  }
  fnd::Json playInfo(const std::string& contentId) {
    const std::string items = "ac=play&contentid=" + contentId + "&f=mobilePlayInfo&token=dev-1";
    return getJson(signedTarget("/Internet", items, items));
  }
  // The gateway's notice of a trade, signed with the payment service's test key; the answer as
  // it is sent (a JSON text).
  std::string notice(const std::string& trade, const std::string& fee) {
    const std::string content = "out_trade_no=" + trade + "&subject=会员影院包&total_fee=" + fee +
                                "&trade_status=TRADE_SUCCESS";
    auto key = fnd::readFile(zt::fixture("payment/payment_service_key.pem"));
    auto signature = key ? fnd::rsaSha1Sign(content, *key) : std::nullopt;
    if (!signature) return "";
    const std::string body = "out_trade_no=" + fnd::percentEncoded(trade) + "&subject=" + fnd::percentEncoded("会员影院包") +
           "&total_fee=" + fee + "&trade_status=TRADE_SUCCESS&sign_type=RSA&sign=" +
           fnd::percentEncoded(fnd::base64Encode(*signature), "");
    auto res = client_->Post(kNotifyPath, body, "application/x-www-form-urlencoded");
    return res ? res->body : "";
  }
};

TEST_F(PaidProgrammesTest, TheLogInProgrammeAsksForALogInAndThePaidOneOffersItsPackages) {
  EXPECT_EQ(playInfo("zv7002")["code"], 917);
  EXPECT_EQ(playInfo("zv7002e03")["code"], 917) << "its episodes are held back too";
  const fnd::Json refusal = playInfo("zv7001");
  EXPECT_EQ(refusal["code"], 136);
  ASSERT_TRUE(refusal["Products"].is_array());
  ASSERT_EQ(refusal["Products"].size(), 2u);
  EXPECT_EQ(refusal["Products"][0]["productID"], "zvpk-cinema");
  EXPECT_EQ(refusal["Products"][0]["fee"], 1899);
  EXPECT_FALSE(refusal["Products"][1].contains("productName"));
  // Other programmes are not held back by them.
  EXPECT_NE(playInfo("zv70010")["code"], 136);
}

TEST_F(PaidProgrammesTest, ThePackagesAreBoughtDirectlyOrThroughThePaymentService) {
  EXPECT_EQ(user("Subscribe", "zvpk-cinema")["code"], 709997);
  const fnd::Json unknown = user("Subscribe", "zvpk-none");
  EXPECT_NE(unknown["code"], 0);
  EXPECT_FALSE(unknown["msg"].get<std::string>().empty());
  EXPECT_NE(user("alipayPay", "zvpk-none")["code"], 0);
  EXPECT_EQ(playInfo("zv7001")["code"], 136);

  // Two trades are two numbers; a notice of the wrong amount settles nothing.
  const fnd::Json trade = user("alipayPay", "zvpk-cinema");
  ASSERT_EQ(trade["code"], 0);
  const std::string number = trade["out_trade_no"];
  EXPECT_FALSE(trade["sign"].get<std::string>().empty());
  EXPECT_NE(user("alipayPay", "zvpk-cinema")["out_trade_no"], number);
  EXPECT_EQ(notice(number, "10.00"), R"("fail")");
  EXPECT_EQ(playInfo("zv7001")["code"], 136);
  EXPECT_EQ(notice(number, "18.99"), R"("success")");
  EXPECT_NE(playInfo("zv7001")["code"], 136);
  EXPECT_EQ(notice(number, "18.99"), R"("success")") << "a repeated notice changes nothing";
}

TEST_F(PaidProgrammesTest, TheMonthlyPackageIsBoughtAtOnce) {
  EXPECT_EQ(user("Subscribe", "cn.zevo.qn702.monthly")["code"], 0);
  EXPECT_NE(playInfo("zv7001")["code"], 136);
}

}  // namespace
}  // namespace standin_test
