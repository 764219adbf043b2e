// WeChat Pay on the manual clock, against a loopback stand-in of WeChat Pay's token and prepay
// operations made in the test: the signing rules against vectors computed apart from this code,
// the token kept 600 s (and a failed one not asked again within them), the prepay and pay
// requests built from them, the payment the service prepared, and the outcome coming back as
// kWechatPayValidation; with empty keys nothing is asked, and no secret reaches the log.
#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/outside/WXApi.hpp"
#include "src/commerce/WeChatPayManage.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

constexpr double kNow = 1700000000;
constexpr const char* kAppId = "wx0a1b2c3d4e5f6789";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";
constexpr const char* kPartnerId = "1357924680";
constexpr const char* kPartnerKey = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
constexpr const char* kNotifyUrl = "http://127.0.0.1:8650/pay/wx/notify_url.asp";
constexpr const char* kPrepayId = "wx201612181030prepay0001";
const std::string kAppKey = [] {
  std::string key;
  for (int i = 0; i < 8; ++i) key += "AbCdEfGh12345678";
  return key;
}();

// Computed with a separate MD5 and SHA-1 over the published rules, for the time kNow, the
// settings above, the product "悦瞳 VIP 月卡", the fee "1850" and the order "ZV20261218001".
constexpr const char* kNonce = "24920DECF83F6960B80F737A28EEAFC1";
constexpr const char* kPackage =
    "bank_type=WX&body=%E6%82%A6%E7%9E%B3%20VIP%20%E6%9C%88%E5%8D%A1&fee_type=1&input_charset=UTF-8"
    "&notify_url=http%3A%2F%2F127.0.0.1%3A8650%2Fpay%2Fwx%2Fnotify_url.asp&out_trade_no=ZV20261218001"
    "&partner=1357924680&spbill_create_ip=127.0.0.1&total_fee=1850&sign=5BF90947BEAB843E2A227418090ED291";
constexpr const char* kAppSignature = "76ab681e01753ab49388beb526493c289634080c";
constexpr const char* kPaySign = "c5a9d2b0695f9466d616c4641a6cae039e079dd7";

// WeChat Pay's server as far as the client uses it. Each request is recorded before it is
// answered; the answers can be set per operation.
class WeChatPayServer {
 public:
  WeChatPayServer() {
    server_.Get(WeChatPayManage::kTokenPath, [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      tokens_.push_back(req.target);
      holdWhile(lock, holdTokens_);
      const int n = static_cast<int>(tokens_.size());
      res.status = tokenStatus_;
      res.set_content(tokenBody_.empty() ? R"({"access_token":"TOKEN-)" + std::to_string(n) + R"(","expires_in":7200})"
                                         : tokenBody_,
                      "application/json");
    });
    server_.Post(WeChatPayManage::kPrepayPath, [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      prepays_.push_back({req.target, req.body});
      holdWhile(lock, holdPrepays_);
      res.set_content(prepayBody_, "application/json");
    });
    // One request per connection: stopping never waits for a kept-alive connection to idle out.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~WeChatPayServer() {
    release();
    server_.stop();
    thread_.join();
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> tokens() {
    std::lock_guard lock(mutex_);
    return tokens_;
  }
  std::vector<std::pair<std::string, std::string>> prepays() {
    std::lock_guard lock(mutex_);
    return prepays_;
  }
  void answerTokens(int status, std::string body) {
    std::lock_guard lock(mutex_);
    tokenStatus_ = status;
    tokenBody_ = std::move(body);
  }
  void answerPrepays(std::string body) {
    std::lock_guard lock(mutex_);
    prepayBody_ = std::move(body);
  }
  // The next token or prepay requests are recorded and then held unanswered until release().
  void holdAnswers(bool tokens, bool prepays) {
    std::lock_guard lock(mutex_);
    holdTokens_ = tokens;
    holdPrepays_ = prepays;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holdTokens_ = holdPrepays_ = false;
    }
    released_.notify_all();
  }

 private:
  void holdWhile(std::unique_lock<std::mutex>& lock, const bool& hold) {
    released_.wait(lock, [&] { return !hold; });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> tokens_;
  std::vector<std::pair<std::string, std::string>> prepays_;
  std::condition_variable released_;
  bool holdTokens_ = false;
  bool holdPrepays_ = false;
  int tokenStatus_ = 200;
  std::string tokenBody_;
  std::string prepayBody_ = std::string(R"({"prepayid":")") + kPrepayId + R"(","errcode":0,"errmsg":"Success"})";
};

class WeChatPayTest : public shopt::ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    useManualClock(kNow);
    delegate_ = payThroughStandins();
    outside::WXApi::registerApp(kAppId);
    observers_.add("kWechatPayValidation", [this](const fnd::Notification& n) {
      results.push_back(fnd::json::string(n.userInfo, "result").value_or("?"));
    });
  }
  void TearDown() override {
    observers_.clear();
    outside::WXApi::reset();
    ShopFixture::TearDown();
  }
  // The configuration with WeChat Pay's keys set (or left empty) and its API at the server.
  void configure(bool withKeys) {
    fnd::Json config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
    config["wechatappid"] = kAppId;
    config["wechatappsecret"] = withKeys ? kSecret : "";
    config["wechatpaypartnerid"] = kPartnerId;
    config["wechatpaypartnerkey"] = withKeys ? kPartnerKey : "";
    config["wechatpayappkey"] = withKeys ? kAppKey : "";
    config["wechatpayapihost"] = wechat.host();
    config["wechatpaynotifyurl"] = kNotifyUrl;
    config["wechatpayclientip"] = "127.0.0.1";
    DataCenter::sharedDataCenter().setConfigDic(config);
  }
  void payOnDevice(const std::shared_ptr<WeChatPayManage>& manager) {
    manager->sendPayBylocalApp("悦瞳 VIP 月卡", "1850", "ZV20261218001");
  }
  // Turns the run loop until `count` pay requests reached WeChat and their answers came back.
  bool paid(std::size_t count) {
    return runUntil([&] { return outside::WXApi::payRequests().size() >= count && results.size() >= count; });
  }
  // Turns the run loop until the manager's requests were answered and handled.
  void settleRequests(const std::shared_ptr<WeChatPayManage>& manager) {
    EXPECT_TRUE(runUntil([&] { return !manager->isBusy(); }));
    settle();
  }

  WeChatPayServer wechat;
  std::vector<std::string> results;

 private:
  std::shared_ptr<ZEVO_AppDelegate> delegate_;
  fnd::ObserverBag observers_;
};

TEST_F(WeChatPayTest, SigningRulesMatchIndependentVectors) {
  EXPECT_EQ(WeChatPayManage::nonceOf("1700000000"), kNonce);
  const WeChatPayManage::Params package = {
      {"bank_type", "WX"},          {"body", "悦瞳 VIP 月卡"},      {"fee_type", "1"},
      {"input_charset", "UTF-8"},   {"notify_url", kNotifyUrl},     {"out_trade_no", "ZV20261218001"},
      {"partner", kPartnerId},      {"spbill_create_ip", "127.0.0.1"}, {"total_fee", "1850"}};
  EXPECT_EQ(WeChatPayManage::packageOf(package, kPartnerKey), kPackage);
  // The marks the encoding keeps and those it escapes, and empty values left out of both the
  // text and its signature.
  EXPECT_EQ(WeChatPayManage::packageOf({{"bank_type", "WX"},
                                        {"body", "A&B=C+D (1)!~*'_-."},
                                        {"fee_type", "1"},
                                        {"input_charset", "UTF-8"},
                                        {"notify_url", ""},
                                        {"out_trade_no", "ZV#1/2?"},
                                        {"partner", kPartnerId},
                                        {"spbill_create_ip", ""},
                                        {"total_fee", "1"}},
                                       kPartnerKey),
            "bank_type=WX&body=A%26B%3DC%2BD%20(1)!~*'_-.&fee_type=1&input_charset=UTF-8"
            "&out_trade_no=ZV%231%2F2%3F&partner=1357924680&total_fee=1&sign=3BF75BC0712E554A06B6469C03813564");
  EXPECT_EQ(WeChatPayManage::sha1SignatureOf({{"appid", kAppId},
                                              {"appkey", kAppKey},
                                              {"noncestr", kNonce},
                                              {"package", kPackage},
                                              {"timestamp", "1700000000"},
                                              {"traceid", "mytestid_001"}}),
            kAppSignature);
}

// One token for 600 s, a new one after; each payment goes through prepay to WeChat with the
// order number as its trade number, and its outcome comes back as the notification.
TEST_F(WeChatPayTest, OnTheDeviceTheTokenIsKept600Seconds) {
  configure(true);
  auto manager = std::make_shared<WeChatPayManage>();
  testing::internal::CaptureStderr();
  payOnDevice(manager);
  EXPECT_TRUE(manager->isBusy()) << "the call returns at once; WeChat Pay answers later";
  EXPECT_TRUE(outside::WXApi::payRequests().empty());
  ASSERT_TRUE(paid(1));
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(wechat.tokens().size(), 1u);
  EXPECT_NE(wechat.tokens()[0].find("grant_type=client_credential&appid=" + std::string(kAppId)), std::string::npos);
  EXPECT_EQ(manager->Token(), "TOKEN-1");
  EXPECT_EQ(manager->token_time(), static_cast<long>(kNow) + 600);

  auto [target, body] = wechat.prepays().at(0);
  EXPECT_NE(target.find("access_token=TOKEN-1"), std::string::npos);
  auto prepay = fnd::json::parse(body);
  ASSERT_TRUE(prepay && prepay->is_object());
  EXPECT_EQ(fnd::json::string(*prepay, "package").value_or(""), kPackage) << "the order number is the trade number";
  EXPECT_EQ(fnd::json::string(*prepay, "noncestr").value_or(""), kNonce);
  EXPECT_EQ(fnd::json::string(*prepay, "timestamp").value_or(""), "1700000000");
  EXPECT_EQ(fnd::json::string(*prepay, "traceid").value_or(""), "mytestid_001");
  EXPECT_EQ(fnd::json::string(*prepay, "sign_method").value_or(""), "sha1");
  EXPECT_EQ(fnd::json::string(*prepay, "app_signature").value_or(""), kAppSignature);
  EXPECT_FALSE(prepay->contains("appkey")) << "the application key never leaves the device";

  const auto pay = outside::WXApi::payRequests().at(0);
  EXPECT_EQ(pay.partnerId, kPartnerId);
  EXPECT_EQ(pay.prepayId, kPrepayId);
  EXPECT_EQ(pay.nonceStr, kNonce);
  EXPECT_EQ(pay.timeStamp, 1700000000u);
  EXPECT_EQ(pay.package, "Sign=WXPay");
  EXPECT_EQ(pay.sign, kPaySign);
  EXPECT_EQ(results, std::vector<std::string>{"1"});
  for (const std::string& secret : {std::string(kSecret), std::string(kPartnerKey), kAppKey, std::string("TOKEN-1"),
                                   std::string(kPrepayId)})
    EXPECT_EQ(log.find(secret), std::string::npos) << "logged: " << secret;

  // At the end of the 600 s the token is used again; a second later a new one is asked for.
  fnd::Clock::set(fnd::fromSeconds(kNow + 600));
  payOnDevice(manager);
  ASSERT_TRUE(paid(2));
  EXPECT_EQ(wechat.tokens().size(), 1u);
  fnd::Clock::set(fnd::fromSeconds(kNow + 601));
  payOnDevice(manager);
  ASSERT_TRUE(paid(3));
  EXPECT_EQ(wechat.tokens().size(), 2u);
  EXPECT_EQ(manager->Token(), "TOKEN-2");
  EXPECT_NE(wechat.prepays().at(2).first.find("access_token=TOKEN-2"), std::string::npos);

  // A new manager starts without a token.
  payOnDevice(std::make_shared<WeChatPayManage>());
  ASSERT_TRUE(paid(4));
  EXPECT_EQ(wechat.tokens().size(), 3u);
}

// A token that could not be had stops the payment with the console line, and is not asked for
// again within 600 s, whatever the failure looked like.
TEST_F(WeChatPayTest, AFailedTokenIsNotAskedAgainWithin600Seconds) {
  configure(true);
  struct Case {
    const char* name;
    int status;
    const char* body;
  } cases[] = {
      {"refused", 200, R"({"errcode":40013,"errmsg":"invalid appid"})"},
      {"cut JSON", 200, R"({"access_token":"TOK)"},
      {"server error", 500, R"({"access_token":"TOKEN-X"})"},
      {"not an object", 200, R"(["TOKEN-X"])"},
  };
  double now = kNow;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wechat.answerTokens(c.status, c.body);
    const std::size_t asked = wechat.tokens().size();
    auto manager = std::make_shared<WeChatPayManage>();
    testing::internal::CaptureStderr();
    payOnDevice(manager);
    settleRequests(manager);
    fnd::Clock::set(fnd::fromSeconds(now + 600));
    payOnDevice(manager);
    settleRequests(manager);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wechat.tokens().size(), asked + 1) << "not asked again within 600 s";
    EXPECT_TRUE(wechat.prepays().empty());
    EXPECT_TRUE(outside::WXApi::payRequests().empty());
    EXPECT_NE(log.find("获取Token失败"), std::string::npos);
    EXPECT_TRUE(manager->Token().empty());

    fnd::Clock::set(fnd::fromSeconds(now + 601));
    payOnDevice(manager);
    settleRequests(manager);
    EXPECT_EQ(wechat.tokens().size(), asked + 2) << "asked again after 600 s";
    now += 1000;
    fnd::Clock::set(fnd::fromSeconds(now));
  }
}

TEST_F(WeChatPayTest, WithoutAPrepayIdNothingReachesWeChat) {
  configure(true);
  for (const char* answer : {R"({"errcode":1,"errmsg":"invalid package"})", R"({"prepayid":""})", "{"}) {
    SCOPED_TRACE(answer);
    wechat.answerPrepays(answer);
    const std::size_t before = wechat.prepays().size();
    testing::internal::CaptureStderr();
    auto manager = std::make_shared<WeChatPayManage>();
    payOnDevice(manager);
    settleRequests(manager);
    EXPECT_EQ(wechat.prepays().size(), before + 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("获取prepayid失败"), std::string::npos);
    EXPECT_TRUE(outside::WXApi::payRequests().empty());
  }
}

// WeChat Pay's server that takes a request and never answers: on the client's clock, the
// payment is given up at the time-out with its console line, and nothing reaches WeChat.
TEST_F(WeChatPayTest, AnUnansweredRequestIsGivenUpAtTheTimeOut) {
  configure(true);
  struct Case {
    const char* name;
    bool holdToken;
    const char* line;
    std::size_t tokens;
    std::size_t prepays;
  } cases[] = {{"token", true, "获取Token失败", 1, 0}, {"prepay", false, "获取prepayid失败", 2, 1}};
  double now = kNow;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wechat.holdAnswers(c.holdToken, !c.holdToken);
    auto manager = std::make_shared<WeChatPayManage>();
    testing::internal::CaptureStderr();
    payOnDevice(manager);
    ASSERT_TRUE(runUntil([&] { return wechat.tokens().size() == c.tokens && wechat.prepays().size() == c.prepays; }));
    advance(WeChatPayManage::kRequestTimeout - 1);
    settle();
    EXPECT_TRUE(manager->isBusy()) << "still waiting before the time-out";
    advance(1.5);
    EXPECT_TRUE(runUntil([&] { return !manager->isBusy(); })) << "given up at the time-out";
    settle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_TRUE(outside::WXApi::payRequests().empty());
    wechat.release();
    now += 1000;
    fnd::Clock::set(fnd::fromSeconds(now));
  }
}

// As shipped, the keys are empty: the device asks nothing and leaves paying to the service.
TEST_F(WeChatPayTest, EmptyKeysSendNoRequest) {
  configure(false);
  testing::internal::CaptureStderr();
  auto manager = std::make_shared<WeChatPayManage>();
  payOnDevice(manager);
  EXPECT_FALSE(manager->isBusy());
  settle();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("获取Token失败"), std::string::npos);
  EXPECT_TRUE(wechat.tokens().empty());
  EXPECT_TRUE(outside::WXApi::payRequests().empty());
}

// The payment the service prepared goes to WeChat as it came; the outcome, paid or not, comes
// back as the notification. A payment without a usable time stamp or prepay id is not paid,
// whatever the app would answer otherwise.
TEST_F(WeChatPayTest, TheServicesPaymentGoesToWeChat) {
  configure(false);
  struct Case {
    int answer;
    fnd::Json timeStamp;
    unsigned int expectedStamp;
    const char* result;
  } cases[] = {{0, "1700000123", 1700000123u, "1"}, {-2, 1700000456, 1700000456u, "0"}, {0, "late", 0u, "0"}};
  std::size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    outside::WXApi::setPayAnswer(c.answer);
    std::make_shared<WeChatPayManage>()->sendPayBySeverce({{"prePayId", "wx-prepared-" + std::to_string(n)},
                                                           {"nonceStr", "N0NCE2026PREPAREDBYSERVICE000001"},
                                                           {"timeStamp", c.timeStamp},
                                                           {"packageValue", "Sign=WXPay"},
                                                           {"sign", "9F1B3C5D7E9A2B4C6D8E0F1A3B5C7D9E"}});
    ASSERT_TRUE(paid(++n));
    const auto pay = outside::WXApi::payRequests().back();
    EXPECT_EQ(pay.partnerId, kPartnerId);
    EXPECT_EQ(pay.prepayId, "wx-prepared-" + std::to_string(n - 1));
    EXPECT_EQ(pay.nonceStr, "N0NCE2026PREPAREDBYSERVICE000001");
    EXPECT_EQ(pay.timeStamp, c.expectedStamp);
    EXPECT_EQ(pay.package, "Sign=WXPay");
    EXPECT_EQ(pay.sign, "9F1B3C5D7E9A2B4C6D8E0F1A3B5C7D9E");
    EXPECT_EQ(results.back(), c.result);
  }
  for (const fnd::Json& payment : {fnd::Json{{"nonceStr", "N0NCE"}, {"timeStamp", "1700000123"}, {"sign", "9F1B"}},
                                   fnd::Json("garbled")}) {
    SCOPED_TRACE(payment.dump());
    outside::WXApi::setPayAnswer(0);
    std::make_shared<WeChatPayManage>()->sendPayBySeverce(payment);
    ASSERT_TRUE(paid(++n));
    EXPECT_EQ(outside::WXApi::payRequests().back().prepayId, "");
    EXPECT_EQ(results.back(), "0") << "no prepay id: not paid";
  }
  EXPECT_TRUE(wechat.tokens().empty());
}

}  // namespace
