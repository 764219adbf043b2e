#pragma once

#include <optional>
#include <string>

// The order text the payment service pays, and its signature. The text is thirteen fields
// `key="value"` joined by "&", in a fixed order; the signed order appends the quoted signature
// and its type. The merchant's values and signing key are configuration settings, never part of
// the program, and none of them, nor the order text or the signature, is ever logged.
class PaymentServiceOrder {
 public:
  // The return scheme the payment service answers through.
  static constexpr const char* kScheme = "ZEVOzevo";
  static constexpr const char* kNotifyPath = "/bmspay/mcp/alipay/alipayMcpNotify.action";
  // Configuration settings beside the payment service's public key.
  static constexpr const char* kPartnerSetting = "alipaypartner";
  static constexpr const char* kSellerSetting = "alipayseller";
  static constexpr const char* kNotifyHostSetting = "alipaynotifyhost";
  static constexpr const char* kShowUrlSetting = "alipayshowurl";
  // The order's return_url; the show_url stands in for it when it is not set.
  static constexpr const char* kReturnUrlSetting = "alipayreturnurl";
  // The merchant's signing key: a PKCS #8 RSA private key in base64 on one line.
  static constexpr const char* kPrivateKeySetting = "alipayprivatekey";

  struct Settings {
    std::string partner;
    std::string seller;
    std::string notifyHost;
    std::string showUrl;
    std::string privateKey;
    std::string returnUrl;
    // The values of the application's configuration; a missing one is empty.
    static Settings current();
  };

  // The order text for a trade. `subject`, `body` and `price` are written as given, except
  // that a double quote or an ampersand in any value becomes its full-width form, so that no
  // value can close its quotes or add a field.
  static std::string getOrderInfo(const Settings& settings, const std::string& tradeNo, const std::string& subject,
                                  const std::string& body, const std::string& price);
  // The RSA (PKCS #1 v1.5, SHA-1) signature of `text` under the base64 PKCS #8 key, in base64
  // with every character but ASCII letters and digits written as %XX; none when the key is
  // missing, unreadable or not RSA.
  static std::optional<std::string> doRsa(const std::string& text, const std::string& privateKeyBase64);
  // The text handed to the payment service.
  static std::string signedOrder(const std::string& orderText, const std::string& signature);
  // The order text, signed: none when it cannot be signed.
  static std::optional<std::string> make(const Settings& settings, const std::string& tradeNo,
                                         const std::string& subject, const std::string& body,
                                         const std::string& price);

  // An amount in fen as yuan with two decimals: 1 gives "0.01", 1999 "19.99".
  static std::string priceText(long long fen);
  // A value as it stands in the order text.
  static std::string fieldValue(const std::string& value);
  // Every byte but ASCII letters and digits as "%" and two upper-case hexadecimal digits.
  static std::string escaped(const std::string& text);
};
