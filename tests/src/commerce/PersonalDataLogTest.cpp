/*
 * Runs the shop's order, address, coupon and payment-signature calls with the debug log on and
 * searches the captured stderr for personal data. Some calls succeed and others are refused, so
 * both kinds of log line are covered. The capture has to start before the first call and be read
 * only after the last answer has arrived.
 */
#include <gtest/gtest.h>

#include "src/commerce/DHItemDownLoadModel.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/MyOrderManager.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

using shopt::Outcome;
using shopt::ShopFixture;

class PersonalDataLogTest : public ShopFixture {
 protected:
  // The debug switch is static and would stay on for later tests, so it is turned off here.
  void TearDown() override {
    ZEVO_API_Log::showDebugInfo(false);
    ShopFixture::TearDown();
  }
};

// With the debug log on, the shop's calls and their failures log what failed and its code, and
// none of the user's names, phones, addresses, order lines or coupon codes.
TEST_F(PersonalDataLogTest, NoPersonalDataReachesTheLog) {
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();

  MyOrderManager orders;
  Outcome ordered;
  orders.requestData(ordered.finish(), ordered.fail());
  Outcome listed;
  MyAddressModel().requestData(listed.finish(), listed.fail());
  MyAddressModel created;
  created.userName = "赵一鸣";
  created.phone = "13712345678";
  created.provinceName = "湖北省";
  created.cityName = "武汉市";
  created.areaName = "洪山区";
  created.address = "珞喻路1037号";
  // The temporary model is gone at the end of this statement, and both callbacks are null.
  MyAddressModel().addPersonInformationToServerWithAddressModel(created, nullptr, nullptr);
  created.phone = "137";  // refused
  MyAddressModel().addPersonInformationToServerWithAddressModel(created, nullptr, [](auto&) {});
  Outcome coupons;
  auto couponModel = std::make_shared<DHItemDownLoadModel>();
  couponModel->typeStr = "1";
  couponModel->requestData(coupons.finish(), coupons.fail());
  auto bind = std::make_shared<DHItemDownLoadModel>();
  bind->couponCodeStr = "NOTACODE77";
  bind->channelNoStr = "1";
  bind->bandCouponRequestData(nullptr, [](auto&) {});
  orders.getPaySignWithOrderNo("Z20261200013", "1", "熊猫毛绒公仔", nullptr, nullptr, 1);  // refused
  // Answers that arrive after the capture is read would escape the search.
  waitUntilIdle();

  const std::string log = testing::internal::GetCapturedStderr();
  // The lists must really have arrived; otherwise the absence of their contents from the log would
  // prove nothing.
  ASSERT_EQ(ordered.finished, 1);
  ASSERT_EQ(listed.finished, 1);
  ASSERT_EQ(coupons.finished, 1);
  for (const char* secret : {"张晓明", "13800001111", "建国路88号", "朝阳区", "北京市", "李文静", "13912345678", "南山区",
                             "赵一鸣", "13712345678", "珞喻路1037号", "洪山区", "熊猫毛绒公仔", "纪念T恤", "QP0050A",
                             "DH1999B", "NOTACODE77", "Z20261200013", "SF1020304050"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  // These lines must be present, which shows that logging was on and captured, and that a failure
  // is still traceable by its call and code.
  EXPECT_NE(log.find("createAddress failed, code 4600"), std::string::npos) << log;
  EXPECT_NE(log.find("bandCoupon failed, code 4600"), std::string::npos) << log;
  EXPECT_NE(log.find("getPaySign failed, code 4600"), std::string::npos) << log;
}

}  // namespace
