/*
 * Pays orders through PaymentService and checks the result text, which reaches either the receiver
 * given to pay() or, escaped inside a URL, the application's delegate. The order() helper builds
 * the text, signedByMerchant() signs it, and the fixture's pay() runs the loop until the answer is
 * there. The keys must be set before an order is paid, which SetUp does for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/Application.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::PaymentService;

// An unreadable file gives an empty text and no failure here, so a missing key shows only in the
// signatures later.
std::string fixtureText(const char* name) { return fnd::readFile(zt::fixture(name)).valueOr(""); }

class ReturnedURLs : public ui::ApplicationDelegate {
 public:
  std::vector<std::string> urls;
  bool openURL(ui::Application&, const std::string& url, const std::string& source, const fnd::Json&) override {
    urls.push_back(source + " " + url);
    return true;
  }
};

// The payment service with its test keys, answering without a notice (no gateway here).
class PaymentServiceTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::Application::shared().setDelegate(delegate);
    // The service signs its results with this key and checks orders against the merchant's public
    // one. They must pair with gateway_public.pem and merchant_key.pem, which the tests use for
    // the opposite ends.
    PaymentService::setServiceKey(fixtureText("payment/payment_service_key.pem"));
    PaymentService::setMerchantPublicKey(fixtureText("payment/merchant_public.pem"));
    PaymentService::setNotifies(false);
  }
  void TearDown() override {
    ui::Application::shared().setDelegate(nullptr);
    UiTest::TearDown();
  }
  static std::string order(const std::string& fee = "19.99") {
    // The last raw literal is a single double quote, closing the fee: total_fee="19.99".
    return R"(partner="2000"&out_trade_no="T1"&subject="P"&total_fee=")" + fee + R"(")";
  }
  static std::string signedByMerchant(const std::string& text) {
    // The signature covers only the text before &sign=. Its Base64 form is escaped because it can
    // hold "+", "/" and "=".
    auto signature = fnd::rsaSha1Sign(text, fixtureText("payment/merchant_key.pem"));
    return text + "&sign=\"" + PaymentService::escaped(fnd::base64Encode(signature.value_or(""))) +
           "\"&sign_type=\"RSA\"";
  }
  // Pays and answers the result text the receiver got.
  std::string pay(const std::string& signedOrder) {
    // Empty means no answer yet, which is what the wait below tests for.
    std::string result;
    PaymentService::pay(signedOrder, "ZEVOzevo", [&](const std::string& text) { result = text; });
    EXPECT_TRUE(runUntil([&] { return !result.empty(); }));
    return result;
  }

  std::shared_ptr<ReturnedURLs> delegate = std::make_shared<ReturnedURLs>();
};

TEST_F(PaymentServiceTest, PaidAnswerRepeatsTheSignedOrderUnderTheServicesSignature) {
  const std::string result = pay(signedByMerchant(order()));
  const std::string head = "resultStatus={9000};memo={};result={" + order() + "&success=\"true\"&sign_type=\"RSA\"&sign=\"";
  ASSERT_EQ(result.substr(0, head.size()), head);
  // Drops the head and the closing quote and brace, leaving the escaped signature.
  std::string escaped = result.substr(head.size(), result.size() - head.size() - 2);
  std::string base64;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '%') {
      // Two hex digits make one byte: %2B gives "+". Adding 2 here and 1 in the loop passes all
      // three characters.
      base64 += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      base64 += escaped[i];
    }
  }
  auto signature = fnd::base64Decode(base64);
  ASSERT_TRUE(signature.ok());
  // The signed text ends after success="true"; sign_type stands before the signature in the result
  // but is not covered by it.
  EXPECT_TRUE(fnd::rsaSha1Verify(order() + "&success=\"true\"", *signature,
                                 fixtureText("../../tools/standin/data/payment/gateway_public.pem")));
  ASSERT_EQ(PaymentService::sentOrders().size(), 1u);
  EXPECT_EQ(PaymentService::sentOrders()[0].scheme, "ZEVOzevo");
}

// An order the merchant did not sign as it stands fails; the service says so as set.
TEST_F(PaymentServiceTest, AnswersAsSetAndFailsOrdersNotSignedByTheMerchant) {
  std::string tampered = signedByMerchant(order());
  // Five characters replace five after signing, so the order keeps its form and only the signature
  // no longer fits.
  tampered.replace(tampered.find("19.99"), 5, "00.01");
  const std::string unsigned_ = order();
  // 20 is the length of "resultStatus={4000};", so the memo is not compared.
  EXPECT_EQ(pay(tampered).substr(0, 20), "resultStatus={4000};");
  EXPECT_EQ(pay(unsigned_).substr(0, 20), "resultStatus={4000};");
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  EXPECT_EQ(pay(signedByMerchant(order())).substr(0, 20), "resultStatus={6001};");
  PaymentService::setAnswer(PaymentService::Answer::Failed);
  EXPECT_EQ(pay(signedByMerchant(order())).substr(0, 20), "resultStatus={4000};");
  // Orders refused for their signature count as answered too.
  EXPECT_EQ(PaymentService::answersGiven(), 4);
}

// Switched to its app, or given no receiver, the service answers through the return scheme.
TEST_F(PaymentServiceTest, AnswersThroughTheReturnSchemeFromItsApp) {
  PaymentService::setAnswer(PaymentService::Answer::Cancelled);
  // Without a receiver the return scheme is used even before the switch to the app is set.
  PaymentService::pay(signedByMerchant(order()), "ZEVOzevo", nullptr);
  PaymentService::setSwitchesToApp(true);
  bool called = false;
  PaymentService::pay(signedByMerchant(order()), "ZEVOzevo", [&](const std::string&) { called = true; });
  ASSERT_TRUE(runUntil([&] { return delegate->urls.size() == 2; }));
  // Checked once both URLs are in: the second call had a receiver, but its answer went by URL
  // instead.
  EXPECT_FALSE(called);
  // The whole result text is escaped as one piece after "?", and a cancelled payment has an empty
  // result.
  const std::string expected = std::string(PaymentService::kSourceApplication) + " ZEVOzevo://safepay?" +
                               PaymentService::escaped("resultStatus={6001};memo={用户中途取消};result={}");
  EXPECT_EQ(delegate->urls, (std::vector<std::string>{expected, expected}));
}

}  // namespace
