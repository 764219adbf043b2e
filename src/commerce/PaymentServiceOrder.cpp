/*
 * Writes the text of a payment order and signs it. make runs the whole chain: getOrderInfo joins
 * the fields, doRsa signs that exact text and signedOrder appends the result. Nothing is kept
 * between calls; the merchant's values arrive in a Settings, which current fills from the
 * configuration. The text must not be altered once it is signed, because the signature covers its
 * every byte.
 */
#include "src/commerce/PaymentServiceOrder.hpp"

#include <cstdio>
#include <utility>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "platform/foundation/UrlParts.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

// The search resumes after the inserted text, so a replacement that contained `from` would not be
// replaced again. `from` must not be empty, as an empty string is found at every position.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

PaymentServiceOrder::Settings PaymentServiceOrder::Settings::current() {
  auto setting = [](const char* key) { return ZEVO_AppDelegate::configSetting(key).value_or(""); };
  // The values are matched to the members of Settings by position alone. All are strings, so a
  // changed order in either place would still compile and put values in the wrong fields.
  return {setting(kPartnerSetting),  setting(kSellerSetting),     setting(kNotifyHostSetting),
          setting(kShowUrlSetting),  setting(kPrivateKeySetting), setting(kReturnUrlSetting)};
}

std::string PaymentServiceOrder::fieldValue(const std::string& value) {
  // For example, a"b&c becomes a＂b＆c.
  return replaced(replaced(value, "\"", "＂"), "&", "＆");
}

std::string PaymentServiceOrder::getOrderInfo(const Settings& settings, const std::string& tradeNo,
                                              const std::string& subject, const std::string& body,
                                              const std::string& price) {
  // An array rather than a map, so the fields come out in the order written here, which is part of
  // what gets signed.
  const std::pair<const char*, std::string> fields[] = {
      {"partner", settings.partner},
      {"seller_id", settings.seller},
      {"out_trade_no", tradeNo},
      {"subject", subject},
      {"body", body},
      {"total_fee", price},
      {"notify_url", "http://" + settings.notifyHost + kNotifyPath},
      {"service", "mobile.securitypay.pay"},
      {"_input_charset", "utf-8"},
      {"payment_type", "1"},
      {"return_url", settings.returnUrl.empty() ? settings.showUrl : settings.returnUrl},
      {"it_b_pay", "1d"},
      {"show_url", settings.showUrl},
  };
  std::string text;
  for (const auto& [key, value] : fields) {
    if (!text.empty()) text += '&';
    // Escaping happens at this one point, so the settings pass through it as well as the trade's
    // own values.
    text += std::string(key) + "=\"" + fieldValue(value) + "\"";
  }
  return text;
}

std::optional<std::string> PaymentServiceOrder::doRsa(const std::string& text, const std::string& privateKeyBase64) {
  // The setting is base64 of a PKCS #8 key; PEM text is not what it holds.
  if (privateKeyBase64.empty() || privateKeyBase64.find('-') != std::string::npos) return std::nullopt;
  auto signature = fnd::rsaSha1Sign(text, privateKeyBase64);
  if (!signature) return std::nullopt;
  // Base64 may contain "+", "/" and "=", which leave here as %2B, %2F and %3D.
  return escaped(fnd::base64Encode(*signature));
}

std::string PaymentServiceOrder::signedOrder(const std::string& orderText, const std::string& signature) {
  // The signature is inserted as given, so it must already be escaped, as the result of doRsa is.
  return orderText + "&sign=\"" + signature + "\"&sign_type=\"RSA\"";
}

std::optional<std::string> PaymentServiceOrder::make(const Settings& settings, const std::string& tradeNo,
                                                     const std::string& subject, const std::string& body,
                                                     const std::string& price) {
  const std::string text = getOrderInfo(settings, tradeNo, subject, body, price);
  auto signature = doRsa(text, settings.privateKey);
  if (!signature) return std::nullopt;
  return signedOrder(text, *signature);
}

std::string PaymentServiceOrder::priceText(long long fen) {
  const bool negative = fen < 0;
  // Negating as unsigned keeps the smallest long long from overflowing. The sign is printed apart
  // because -5 / 100 is 0 and would lose it: -5 gives magnitude 5 and the text "-0.05".
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(fen) : static_cast<unsigned long long>(fen);
  // The longest result, for the smallest long long, has 21 characters, so 48 leaves ample room.
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
  return text;
}

std::string PaymentServiceOrder::escaped(const std::string& text) { return fnd::percentEncoded(text, ""); }
