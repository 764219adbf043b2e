/*
 * Takes a signed order, checks its signature, and produces a result text that goes back through a
 * callback or a URL. A call to pay is recorded first, then an answer is chosen from the stored
 * state; a paid one usually sends an HTTP notice before deliver is called. Settings, keys, orders
 * and the answer count all live in one OutsideApp, so they last between runs. The text helpers are
 * shared by both sides: fields takes order texts apart, and noticeContent gives the exact bytes
 * that are signed.
 */
#include "platform/outside/PaymentService.hpp"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Http.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UrlParts.hpp"
#include "platform/outside/OutsideApp.hpp"

namespace outside {
namespace {

OutsideApp& paymentApp() {
  static OutsideApp app("PaymentService", PaymentService::kSourceApplication);
  return app;
}

// A key of the stand-in: from its state, else from the keys folder of the environment.
std::string key(const char* stateKey, const char* file) {
  // The stored key wins over the file. With neither a stored key nor a folder the result is empty,
  // which resultText takes as a request for an unsigned text.
  std::string value = paymentApp().text(stateKey);
  if (!value.empty()) return value;
  const char* folder = std::getenv("ZEVO_PAYMENT_STANDIN_KEYS");
  if (!folder || !*folder) return {};
  return fnd::readFile(std::filesystem::path(folder) / file).valueOr("");
}

// Unlike the URL decoder of OutsideApp, this one leaves a plus sign alone, because plus is a
// character of base64. The digit test comes before strtol, which would also take a sign or leading
// spaces.
std::optional<std::string> percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const std::string hex = text.substr(i + 1, 2);
    if (!std::isxdigit(static_cast<unsigned char>(hex[0])) || !std::isxdigit(static_cast<unsigned char>(hex[1])))
      return std::nullopt;
    const long value = std::strtol(hex.c_str(), nullptr, 16);
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// Whether the signed order's signature is the merchant's.
bool merchantSigned(const std::string& signedOrder) {
  // The last "&sign=" is used, and what follows the signature must be exactly the closing quote
  // and sign_type="RSA", so no field can be added after the signed text. The 7 is the length of
  // &sign=" including its quote.
  const auto sign = signedOrder.rfind("&sign=\"");
  if (sign == std::string::npos) return false;
  const std::string text = signedOrder.substr(0, sign);
  const auto close = signedOrder.find('"', sign + 7);
  if (close == std::string::npos || signedOrder.substr(close) != "\"&sign_type=\"RSA\"") return false;
  auto base64 = percentDecoded(signedOrder.substr(sign + 7, close - sign - 7));
  auto signature = base64 ? fnd::base64Decode(*base64) : fnd::Result<std::string>(fnd::failure(0, ""));
  return signature.ok() &&
         fnd::rsaSha1Verify(text, *signature, key("merchantPublicKey", "merchant_public.pem"));
}

std::string formBody(const std::map<std::string, std::string>& fields) {
  std::string body;
  for (const auto& [name, value] : fields)
    body += (body.empty() ? "" : "&") + PaymentService::escaped(name) + "=" + PaymentService::escaped(value);
  return body;
}

// Counts an answer once it has been given, after what it set off on the same turn.
void countAnswer() {
  // The count is read inside the task, so answers still waiting do not overwrite each other's
  // number.
  fnd::RunLoop::main().post([] { paymentApp().setNumber("answered", paymentApp().number("answered", 0) + 1); });
}

// The toApp flag is read here and not in pay, so a change made while the notice is under way still
// counts. In the URL the whole text is escaped, with no bare "&" or "=" left;
// OutsideApp::parseAnswer would see it as one key with an empty value.
void deliver(const std::string& text, const std::string& scheme, const PaymentService::Receiver& receiver) {
  if (receiver && !paymentApp().flag("toApp", false)) {
    fnd::RunLoop::main().post([receiver, text] { receiver(text); });
  } else {
    paymentApp().answer(scheme + "://safepay?" + PaymentService::escaped(text));
  }
  countAnswer();
}

}  // namespace

const char* const PaymentService::kSourceApplication = "zevo.outside.payment";

void PaymentService::setAnswer(Answer answer) {
  paymentApp().setNumber("answer", static_cast<long long>(answer));
}
void PaymentService::setSwitchesToApp(bool toApp) { paymentApp().setFlag("toApp", toApp); }
void PaymentService::setNotifies(bool notifies) { paymentApp().setFlag("notifies", notifies); }
void PaymentService::setServiceKey(const std::string& privateKeyPem) {
  paymentApp().setText("serviceKey", privateKeyPem);
}
void PaymentService::setMerchantPublicKey(const std::string& publicKey) {
  paymentApp().setText("merchantPublicKey", publicKey);
}

int PaymentService::answersGiven() { return static_cast<int>(paymentApp().number("answered", 0)); }

std::vector<PaymentService::Sent> PaymentService::sentOrders() {
  std::vector<Sent> out;
  for (const auto& r : paymentApp().records())
    out.push_back({fnd::json::string(r.fields, "order").value_or(""), fnd::json::string(r.fields, "scheme").value_or("")});
  return out;
}

// For subject="a=b"&total_fee="1" the result is subject a=b and total_fee 1, since an item splits
// at its first "=". Items are cut at "&" even within quotes, so a value must not contain one.
// Items without "=" are dropped, and a later duplicate replaces the earlier one.
std::map<std::string, std::string> PaymentService::fields(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    auto amp = text.find('&', from);
    const std::string item = text.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
    if (auto eq = item.find('='); eq != std::string::npos) {
      std::string value = item.substr(eq + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      out[item.substr(0, eq)] = value;
    }
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  return out;
}

// The sorted map fixes the order, so signer and verifier build the same text: b=2 and a=1 give
// "a=1&b=2". Values go in unescaped, and empty ones are kept.
std::string PaymentService::noticeContent(const std::map<std::string, std::string>& notice) {
  std::string content;
  for (const auto& [name, value] : notice)
    if (name != "sign" && name != "sign_type") content += (content.empty() ? "" : "&") + name + "=" + value;
  return content;
}

// The signature covers signedPart alone, not the status or the memo. Here sign_type comes before
// sign, the reverse of a signed order. When signing fails the sign field is still there, but
// empty.
std::string PaymentService::resultText(int status, const std::string& memo, const std::string& signedPart,
                                       const std::string& privateKeyPem) {
  std::string result = signedPart;
  if (!privateKeyPem.empty()) {
    auto signature = fnd::rsaSha1Sign(signedPart, privateKeyPem);
    result += "&sign_type=\"RSA\"&sign=\"" + (signature ? escaped(fnd::base64Encode(*signature)) : "") + "\"";
  }
  return "resultStatus={" + std::to_string(status) + "};memo={" + memo + "};result={" + result + "}";
}

std::string PaymentService::escaped(const std::string& text) { return fnd::percentEncoded(text, ""); }

void PaymentService::pay(const std::string& signedOrder, const std::string& scheme, Receiver receiver) {
  // Recording comes before the signature check, so sentOrders also lists orders that are then
  // refused.
  paymentApp().record({{{"order", signedOrder}, {"scheme", scheme}}, {}});
  auto answer = static_cast<Answer>(paymentApp().number("answer", static_cast<long long>(Answer::Paid)));
  // A bad signature overrides the setting, even when that was Cancelled.
  if (!merchantSigned(signedOrder)) answer = Answer::Failed;
  if (answer == Answer::Cancelled) {
    deliver(resultText(kCancelled, "用户中途取消", "", ""), scheme, receiver);
    return;
  }
  if (answer == Answer::Failed) {
    deliver(resultText(kFailed, "订单支付失败", "", ""), scheme, receiver);
    return;
  }
  const std::string serviceKey = key("serviceKey", "payment_service_key.pem");
  // merchantSigned has already found this marker, so rfind cannot miss, and the cut gives the same
  // text that was verified.
  const std::string orderText = signedOrder.substr(0, signedOrder.rfind("&sign=\""));
  const std::string paid = resultText(kPaid, "", orderText + "&success=\"true\"", serviceKey);
  auto order = fields(orderText);
  if (!paymentApp().flag("notifies", true)) {
    deliver(paid, scheme, receiver);
    return;
  }
  std::map<std::string, std::string> notice = {
      {"out_trade_no", order["out_trade_no"]},
      {"total_fee", order["total_fee"]},
      {"subject", order["subject"]},
      {"trade_status", "TRADE_SUCCESS"},
      {"sign_type", "RSA"}};
  // The notice is signed before "sign" is added. sign_type is already in the map, but
  // noticeContent leaves it out.
  auto signature = fnd::rsaSha1Sign(noticeContent(notice), serviceKey);
  notice["sign"] = signature ? fnd::base64Encode(*signature) : "";
  fnd::HttpRequest request;
  request.method = "POST";
  request.url = order["notify_url"];
  request.body = formBody(notice);
  request.headers["Content-Type"] = "application/x-www-form-urlencoded";
  request.timeout = 10;
  // The answer follows the notice whatever became of it, as the gateway's does.
  fnd::Http::send(std::move(request), [paid, scheme, receiver](const fnd::HttpResponse&, const fnd::HttpError&) {
    deliver(paid, scheme, receiver);
  });
}

}  // namespace outside
