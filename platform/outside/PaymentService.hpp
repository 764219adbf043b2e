#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace outside {

// The payment service's client library as the client uses it: `pay` hands over a signed order
// with the client's return scheme and an optional receiver of the result text.
//
// The service itself is a stand-in (see OutsideApp, folder Library/Outside/PaymentService): it
// records each order, checks the order's signature with the merchant's public key, and answers
// as set: paid (9000), cancelled (6001) or failed (4000). A paid answer repeats the order's
// fields with success="true", signed with the service's own key; before it answers, the service
// posts its payment notice to the order's notify_url, as the real gateway does. The answer goes
// to the receiver on a later turn of the main run loop, or, when the stand-in is set to switch
// to its app (or no receiver is given), comes back as the URL
// "<scheme>://safepay?<result text, percent-encoded>".
//
// Result text: resultStatus={N};memo={text};result={<signed part>&sign_type="RSA"&sign="<sig>"}
// with the signature in base64, every byte but letters and digits as %XX.
class PaymentService {
 public:
  using Receiver = std::function<void(const std::string& resultText)>;
  enum class Answer { Paid, Cancelled, Failed };

  static constexpr int kPaid = 9000;
  static constexpr int kCancelled = 6001;
  static constexpr int kFailed = 4000;
  static const char* const kSourceApplication;

  static void pay(const std::string& signedOrder, const std::string& scheme, Receiver receiver);

  // The stand-in (tests and demos). Its keys come from its state, or else from the folder that
  // ZEVO_PAYMENT_STANDIN_KEYS names (payment_service_key.pem and merchant_public.pem).
  static void setAnswer(Answer answer);
  static void setSwitchesToApp(bool toApp);
  // Whether a paid answer posts the payment notice first (yes unless set otherwise).
  static void setNotifies(bool notifies);
  // The service's private key (PEM) and the merchant's public key (PEM or base64).
  static void setServiceKey(const std::string& privateKeyPem);
  static void setMerchantPublicKey(const std::string& publicKey);

  struct Sent {
    std::string order;
    std::string scheme;
  };
  static std::vector<Sent> sentOrders();
  // How many answers the service has given (each counted after the turn that delivered it).
  static int answersGiven();

  // The fields key="value" of an order text or signed part, quotes taken off.
  static std::map<std::string, std::string> fields(const std::string& text);
  // The notice's signed content: every field but sign and sign_type, sorted by key, as
  // key=value joined by "&".
  static std::string noticeContent(const std::map<std::string, std::string>& notice);
  // A result text; the signed part is signed with `privateKeyPem` when given.
  static std::string resultText(int status, const std::string& memo, const std::string& signedPart,
                                const std::string& privateKeyPem);
  // Every byte but ASCII letters and digits as %XX.
  static std::string escaped(const std::string& text);
};

}  // namespace outside
