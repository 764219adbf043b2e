#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Http.hpp"
#include "platform/foundation/Json.hpp"

// What WeChat Pay takes from the configuration (config.plist). The application secret, the
// partner key and the application key are secrets: the shipped configuration leaves the two
// keys empty, so that a shipped client pays only with what the service prepared. None of them
// is ever written to the log.
struct WeChatPaySettings {
  std::string appId;       // "wechatappid"
  std::string appSecret;   // "wechatappsecret"
  std::string partnerId;   // "wechatpaypartnerid"
  std::string partnerKey;  // "wechatpaypartnerkey"
  std::string appKey;      // "wechatpayappkey"
  std::string apiHost;     // "wechatpayapihost": scheme and host of the token and prepay operations
  std::string notifyUrl;   // "wechatpaynotifyurl"
  std::string clientIp;    // "wechatpayclientip"

  static WeChatPaySettings fromConfig(const fnd::Json& config);
  // From the data centre's configuration.
  static WeChatPaySettings current();
  // Whether the payment can be made on the device: every identifier and key set, and an API
  // host that is https (or plain http to this device).
  bool canPayOnDevice() const;
};

// Starts a WeChat Pay payment: either built and signed on the device (token, package, prepay,
// pay request) or from the payment the service prepared. Both end by handing a pay request to
// WeChat; the outcome comes back as kWechatPayValidation. A token is kept for 600 seconds, and
// a failed token request is not repeated within them. The token and prepay requests are
// asynchronous with a time-out; the manager stays alive until its payment is handed on or given
// up.
class WeChatPayManage : public std::enable_shared_from_this<WeChatPayManage> {
 public:
  static constexpr const char* kTokenFailedLine = "获取Token失败\n";
  static constexpr const char* kPrepayFailedLine = "获取prepayid失败\n";
  static constexpr const char* kTokenPath = "/cgi-bin/token";
  static constexpr const char* kPrepayPath = "/pay/genprepay";
  static constexpr const char* kTraceId = "mytestid_001";
  static constexpr const char* kPayPackage = "Sign=WXPay";
  static constexpr long kTokenLifetime = 600;
  // Seconds on the client's clock before an unanswered token or prepay request is given up.
  static constexpr double kRequestTimeout = 15;

  using Params = std::map<std::string, std::string>;

  // The settings are read when a payment starts.
  WeChatPayManage() = default;

  // On the device: product text, total fee in fen, and the order number, which is the trade
  // number WeChat and the service know the order by.
  void sendPayBylocalApp(const std::string& product, const std::string& price, const std::string& ordNum);
  // From the service's prepared payment: "prePayId", "nonceStr", "timeStamp", "packageValue"
  // and "sign".
  void sendPayBySeverce(const fnd::Json& payment);

  const std::string& Token() const { return Token_; }
  // Whether a token or prepay request of this manager is still waiting for its answer.
  bool isBusy() const { return tokenInFlight_ || prepaysInFlight_ > 0; }
  long token_time() const { return token_time_; }

  // The signing rules of WeChat Pay's version-2 app payment.
  // The nonce: the upper-case hexadecimal MD5 of the text.
  static std::string nonceOf(const std::string& text);
  // The package text: the non-empty pairs sorted by key as key=value (values percent-encoded,
  // a space as %20), then "&sign=" and the upper-case MD5 of the raw pairs and "&key=" with
  // the partner key.
  static std::string packageOf(const Params& package, const std::string& partnerKey);
  // The SHA-1 signature (lower-case hexadecimal) of the raw pairs sorted by key.
  static std::string sha1SignatureOf(const Params& params);

 private:
  using TokenWaiter = std::function<void()>;
  void withToken(const WeChatPaySettings& settings, long now, TokenWaiter next);
  void requestPrepay(const WeChatPaySettings& settings, long now, const std::string& product,
                     const std::string& price, const std::string& ordNum);
  void pay(const WeChatPaySettings& settings, long now, const std::string& nonce, const std::string& prepayId);

  std::string Token_;
  long token_time_ = 0;
  bool tokenInFlight_ = false;
  int prepaysInFlight_ = 0;
  std::vector<TokenWaiter> tokenWaiters_;
};
