#pragma once

#include <string>
#include <vector>

namespace outside {

// The WeChat client library as the client uses it: registration under the application
// identifier, whether the app is there, sending a message, and reading the app's answers.
// The app itself is a stand-in (see OutsideApp): it records each message and answers through
// the client's incoming URL "<app id>://<kind>?errCode=<n>[&code=<code>&state=<state>]", the
// code and the state percent-encoded.

struct WXMediaMessage {
  enum class Object { None, WebPage, Image };
  std::string title;
  std::string description;
  std::string thumbData;  // JPEG
  Object object = Object::None;
  std::string webpageUrl;  // Object::WebPage
  std::string imageData;   // Object::Image, JPEG
};

struct SendMessageToWXReq {
  std::string text;
  bool bText = false;  // a text-only message
  WXMediaMessage message;
  int scene = 0;  // 0 a chat, 1 Moments
};

// Asks the app to let the user authorise the client; the answer carries `state` back.
struct SendAuthReq {
  std::string scope;
  std::string state;
};

// Asks the app to pay a prepared WeChat Pay order; the answer is a pay response.
struct PayReq {
  std::string partnerId;
  std::string prepayId;
  std::string nonceStr;
  unsigned int timeStamp = 0;
  std::string package;
  std::string sign;
};

// An answer of the app to something the client sent.
struct WXResp {
  enum class Kind { SendMessage, Pay, Auth, Other };
  Kind kind = Kind::Other;
  int errCode = 0;
  std::string code;   // Auth: the authorisation code
  std::string state;  // Auth: the state of the request it answers
};
// Something the app asks of the client.
struct WXReq {
  std::string kind;
};

class WXApiDelegate {
 public:
  virtual ~WXApiDelegate() = default;
  virtual void onReq(const WXReq&) {}
  virtual void onResp(const WXResp& resp) = 0;
};

class WXApi {
 public:
  static bool registerApp(const std::string& appId);
  static bool isWXAppInstalled();
  static bool isWXAppSupportApi();
  // Hands the message to the app; false when the library is not registered or the app missing.
  static bool sendReq(const SendMessageToWXReq& request);
  // Asks for an authorisation; false when the library is not registered or the app missing.
  static bool sendReq(const SendAuthReq& request);
  // Asks the app to pay; false when the library is not registered or the app missing.
  static bool sendReq(const PayReq& request);
  // Takes an answer URL of the registered identifier and calls the delegate; false for any
  // other URL.
  static bool handleOpenURL(const std::string& url, WXApiDelegate* delegate);

  // The stand-in app (tests and demos). Installed and supporting the interface unless set
  // otherwise; a share is answered with the error code set (0 at first).
  static void setInstalled(bool installed);
  static void setSupportsApi(bool supports);
  static void setShareAnswer(int errCode);
  // An authorisation is confirmed (0) unless set otherwise (-2 cancelled, -4 refused); a
  // confirmed one carries a new random code each time, or the code set here (for as long as it
  // is set; empty goes back to random ones).
  static void setAuthAnswer(int errCode);
  static void setAuthCode(const std::string& code);
  static std::vector<SendMessageToWXReq> sentRequests();
  static std::vector<SendAuthReq> authRequests();
  // A payment is answered with the error code set (0 paid at first, -2 cancelled, -1 failed);
  // a request without its partner, prepay id, nonce, time stamp, package or sign always fails.
  static void setPayAnswer(int errCode);
  static std::vector<PayReq> payRequests();
  // The URL with which the app answers the registered client.
  static std::string answerURL(WXResp::Kind kind, int errCode, const std::string& code = "",
                               const std::string& state = "");
  static const char* const kSourceApplication;
  // Tests: forget the registration.
  static void reset();
};

}  // namespace outside
