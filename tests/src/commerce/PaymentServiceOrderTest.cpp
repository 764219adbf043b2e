/*
 * Checks the order text that goes to the payment service, its RSA signature, and the model that
 * works out what an order update sends and what is payable. Settings and order values pass through
 * getOrderInfo, doRsa signs the resulting text, and make joins the two. The results are held
 * against a fixed text and signature, and are also read back with opensslVerifies and
 * outside::PaymentService::fields. The model tests start from an order that their fixture builds
 * anew and add to it step by step.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Files.hpp"
#include "platform/outside/PaymentService.hpp"
#include "src/commerce/PaymentServiceOrder.hpp"
#include "src/commerce/ZhiFuModel.hpp"
#include "tests/src/commerce/MerchantSignature.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using zt::opensslVerifies;

std::string merchantKey() { return zt::standinBundleSettings().value("alipayprivatekey", ""); }

// The values are matched to the members of Settings by position, so a reordered struct would put
// them in the wrong fields. returnUrl is not given here, which is why kOrderText has the same
// address in return_url and show_url.
PaymentServiceOrder::Settings testSettings() {
  return {"2000100020003000", "shop-pay@zevo.invalid", "127.0.0.1:8650", "https://m.zevo.invalid", merchantKey()};
}

const char* const kOrderText =
    R"(partner="2000100020003000"&seller_id="shop-pay@zevo.invalid"&out_trade_no="T"&subject="P"&body="P")"
    R"(&total_fee="19.99"&notify_url="http://127.0.0.1:8650/bmspay/mcp/alipay/alipayMcpNotify.action")"
    R"(&service="mobile.securitypay.pay"&_input_charset="utf-8"&payment_type="1"&return_url="https://m.zevo.invalid")"
    R"(&it_b_pay="1d"&show_url="https://m.zevo.invalid")";

// Made once with the openssl command line from the merchant's test key.
const char* const kSignature =
    "i4spLG8mdkLWOfuSdbhDxnmQ9Xs6ZQVmyPdsqLOUJ9AV0mD1hRgU8nkB0ecC1KUAPY1OzqJ%2BCgVpGBhsAiiB13ddnVHErsMEfWaunLFiq64n"
    "Sd9UVaujaeS9XWNUE2UQmTcfW5RMw8zVIdeVP5ayNetmcEKUPWfnTF4hPlL7BB8%3D";

TEST(PaymentServiceOrderTest, OrderTextAndSignatureAreTheKnownAnswers) {
  const std::string text = PaymentServiceOrder::getOrderInfo(testSettings(), "T", "P", "P", "19.99");
  EXPECT_EQ(text, kOrderText);
  // The signature can be compared with a fixed string because the same text and key give the same
  // result. It comes back already percent-escaped, so base64's + and = stand as %2B and %3D in
  // kSignature.
  auto signature = PaymentServiceOrder::doRsa(text, merchantKey());
  ASSERT_TRUE(signature);
  EXPECT_EQ(*signature, kSignature);
  EXPECT_TRUE(opensslVerifies(text, *signature));
  // One added space must break the signature; this shows that the check above depends on the text.
  EXPECT_FALSE(opensslVerifies(text + " ", *signature));
  EXPECT_EQ(PaymentServiceOrder::make(testSettings(), "T", "P", "P", "19.99"),
            std::string(kOrderText) + "&sign=\"" + kSignature + "\"&sign_type=\"RSA\"");
}

TEST(PaymentServiceOrderTest, MissingFieldsStayEmptyBetweenTheirQuotes) {
  const std::string text = PaymentServiceOrder::getOrderInfo({}, "", "", "", "");
  // The six empty fields take 71 characters and the &not that begins notify_url takes 4, so 75
  // characters cover them and the join to the next field.
  EXPECT_EQ(text.substr(0, 75), R"(partner=""&seller_id=""&out_trade_no=""&subject=""&body=""&total_fee=""&not)");
  EXPECT_NE(text.find(R"(notify_url="http:///bmspay/mcp/alipay/alipayMcpNotify.action")"), std::string::npos);
}

// A value that holds quotes or ampersands cannot close its field or add one: the payment
// service reads the fields the merchant signed.
TEST(PaymentServiceOrderTest, QuotesAndAmpersandsInValuesCannotAddFields) {
  // Put between quotes unchanged, this value would read subject="A"&total_fee="0.01", a second
  // price beside the real one.
  const std::string name = R"(A"&total_fee="0.01)";
  const std::string text = PaymentServiceOrder::getOrderInfo(testSettings(), "T", name, name, "19.99");
  auto fields = outside::PaymentService::fields(text);
  // kOrderText has 13 fields too, so the value has added none.
  EXPECT_EQ(fields.size(), 13u);
  EXPECT_EQ(fields["total_fee"], "19.99");
  // Quotes and ampersands become their full-width forms, while the equals sign stays, since it
  // cannot end a quoted value.
  EXPECT_EQ(fields["subject"], "A＂＆total_fee=＂0.01");
  EXPECT_EQ(fields["body"], fields["subject"]);
}

TEST(PaymentServiceOrderTest, EscapeKeepsOnlyLettersAndDigits) {
  // Stricter than usual URL escaping: - . _ and ~ are escaped too. The work goes byte by byte with
  // upper-case hex, so 元 becomes its three UTF-8 bytes, and 0xFF must not be taken as a negative
  // char.
  const std::pair<std::string, std::string> cases[] = {
      {"aZ09", "aZ09"},
      {"+/=", "%2B%2F%3D"},
      {"-._~ ", "%2D%2E%5F%7E%20"},
      {"\x01\xff", "%01%FF"},
      {"元", "%E5%85%83"},
  };
  for (const auto& [raw, escaped] : cases) EXPECT_EQ(PaymentServiceOrder::escaped(raw), escaped) << raw;
}

TEST(PaymentServiceOrderTest, PricesInYuanKeepTwoDecimals) {
  // Amounts are whole fen: 1999 gives 19 yuan and 99 fen, and 1 needs a padding zero to become
  // 0.01 and not 0.1.
  const std::pair<long long, const char*> cases[] = {
      {1, "0.01"}, {10, "0.10"}, {100, "1.00"}, {1999, "19.99"}, {100000, "1000.00"}, {0, "0.00"}};
  for (const auto& [fen, yuan] : cases) EXPECT_EQ(PaymentServiceOrder::priceText(fen), yuan) << fen;
}

// A key that is missing, not base64, not a key, PEM text or not RSA signs nothing.
TEST(PaymentServiceOrderTest, UnusableKeysSignNothing) {
  auto pem = fnd::readFile(zt::fixture("payment/merchant_key.pem"));
  ASSERT_TRUE(pem);
  const std::string ecKey =  // a P-256 key as PKCS #8, base64
      "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg9Ct3U68CDEjJ0pVrXhyQghHmagqhoWUMd/VqfD4mdWWhRANCAAQCuZMR"
      "qbQfhHWHdg2GJ3MhuIRQ4POGeXRCZPNvAylCoJIPd7MgqK8qFbFmvaxS2j7W7gNmR3ECoDg9+TBvGWoi";
  for (const std::string& key : {std::string(), std::string("not base64!"), std::string("QUJDRA=="), *pem, ecKey})
    EXPECT_FALSE(PaymentServiceOrder::doRsa("text", key)) << key.substr(0, 20);
  // Empty settings hold no key, so make returns nothing rather than an order text without a
  // signature.
  EXPECT_FALSE(PaymentServiceOrder::make({}, "T", "P", "P", "1.00"));
}

class ZhiFuModelTest : public ::testing::Test {
 protected:
  ZhiFuModel model;
  void SetUp() override {
    model.shoopingModel = std::make_shared<NewOrderModel>();
    auto& order = *model.shoopingModel;
    order.orderNo = "Z1";
    order.subCount = 2;
    order.amount = 6800;
  }
};

TEST_F(ZhiFuModelTest, OrderUpdateSendsOnlyWhatTheOrderHas) {
  // The whole object is compared, so this also proves that the address, coupon, waybill and
  // content keys are absent. Numbers travel as strings, and acctAmount and isneedreceipt are sent
  // even when they are zero.
  EXPECT_EQ(model.updateParams(1), (fnd::Json{{"f", "updatePayOrder"},
                                              {"orderNo", "Z1"},
                                              {"plat", "32"},
                                              {"status", "1"},
                                              {"subcount", "2"},
                                              {"amount", "6800"},
                                              {"acctAmount", "0"},
                                              {"isneedreceipt", "0"}}));
  // A reference to the model's own order, so the changes below are seen by updateParams.
  auto& order = *model.shoopingModel;
  order.contentId = "c9";
  order.couponAmount = "500";
  order.couponCode = "DH0500C";
  order.wayBillInfo = {{"wayBillNo", "SF1"}};
  model.myAddress = std::make_shared<MyAddressModel>();
  model.myAddress->addressNo = "A1002";
  model.needFaPiao = true;
  model.Jingbi = 12.9;
  auto params = model.updateParams(3);
  EXPECT_EQ(params["status"], "3");
  EXPECT_EQ(params["amount"], "6800") << "the order's amount; the coupon travels beside it";
  EXPECT_EQ(params["contentId"], "c9");
  EXPECT_EQ(params["couponamount"], "500");
  EXPECT_EQ(params["couponcode"], "DH0500C");
  EXPECT_EQ(params["addressno"], "A1002");
  EXPECT_EQ(params["waybillno"], "SF1");
  EXPECT_EQ(params["isneedreceipt"], "1");
  // The fraction is cut off, not rounded: 12.9 is sent as 12.
  EXPECT_EQ(params["acctAmount"], "12");
  // A waybill entry whose number is null counts as no waybill, so the key is left out.
  order.wayBillInfo = {{"wayBillNo", nullptr}};
  EXPECT_FALSE(model.updateParams(1).contains("waybillno"));
}

TEST_F(ZhiFuModelTest, PayableAmountIsTheOrderLessTheCouponAndAtLeastOneFen) {
  // A coupon of 500 leaves 6800 - 500 = 6300. One of 6800 or 9000 would leave zero or less, so the
  // result is raised to 1. Empty, negative or non-numeric coupons take nothing off.
  const std::pair<const char*, long long> cases[] = {
      {"", 6800}, {"500", 6300}, {"1999", 4801}, {"6800", 1}, {"9000", 1}, {"-50", 6800}, {"abc", 6800}};
  for (const auto& [coupon, payable] : cases) {
    model.shoopingModel->couponAmount = coupon;
    EXPECT_EQ(model.payableAmount(), payable) << coupon;
  }
  // Without an order the result is 0; the minimum of one fen does not apply.
  model.shoopingModel = nullptr;
  EXPECT_EQ(model.payableAmount(), 0);
}

TEST_F(ZhiFuModelTest, SectionsCountAddressGoodsCouponMethodAndInvoiceRows) {
  auto line = std::make_shared<ShoopingInfoModel>();
  model.shoopingModel->shoopingInfo = {line};
  model.shoopingModel->status = 1;
  // The goods rows are taken from the order itself, after its line and status are set, so the test
  // only demands that the model passes that count on.
  const int goods = model.shoopingModel->cellRowNumFromShowType(1);
  EXPECT_EQ(model.numForSection(0), 1);
  model.myAddress = std::make_shared<MyAddressModel>();
  // The address section grows from one row to two once an address is chosen; sections 3 and 6 have
  // no rows.
  const int expected[] = {2, goods, 1, 0, 2, 1, 0};
  for (int section = 0; section < 7; ++section) EXPECT_EQ(model.numForSection(section), expected[section]) << section;
}

}  // namespace

// The order's return address is a setting of its own; the show address stands in when it is
// not set (as in the known answer above).
TEST(PaymentServiceOrderTest, TheReturnAddressIsItsOwnSettingWhenSet) {
  auto settings = testSettings();
  settings.returnUrl = "https://m.zevo.invalid/paid";
  const auto fields = outside::PaymentService::fields(PaymentServiceOrder::getOrderInfo(settings, "T", "P", "P", "1.00"));
  EXPECT_EQ(fields.at("return_url"), "https://m.zevo.invalid/paid");
  EXPECT_EQ(fields.at("show_url"), "https://m.zevo.invalid");
}
