/*
 * Carries a payment from the configured settings to a pay request handed to WXApi. On the device
 * path sendPayBylocalApp gets a token through withToken, requestPrepay trades the signed order for
 * a prepay id, and pay signs and sends the final request; an empty result at either network step
 * ends the payment with a console line. The other path, sendPayBySeverce, needs no network step
 * and copies fields that arrive already signed. Payments on one manager share its token, its
 * expiry time and the list of waiters, while settings and start time travel by value through the
 * callbacks.
 */
#include "src/commerce/WeChatPayManage.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/outside/WXApi.hpp"
#include "src/account/ServiceBase.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {

// Writes the high half of each byte first, so the byte 0x0f becomes "0f" and the text is always
// twice as long as the input.
std::string wxHex(const unsigned char* bytes, unsigned int length) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0f];
  }
  return out;
}

std::string wxUpper(std::string text) {
  // The lambda takes an unsigned char because toupper is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Percent-encoding as the package rule asks: all but letters, digits and - _ . ! ~ * ' ( ).
std::string wxEncoded(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte and unsigned: a space (0x20) becomes "%20", and a UTF-8 character of three
  // bytes becomes three escapes. A signed char would make a negative table index for bytes above
  // 0x7f.
  for (unsigned char c : value) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// key=value pairs joined by "&", in the order of the map (sorted by key), empty values left out.
std::string wxJoined(const WeChatPayManage::Params& params, bool encodeValues) {
  std::string out;
  for (const auto& [key, value] : params) {
    if (value.empty()) continue;
    // The separator depends on the text so far, not on the position in the map, so a skipped first
    // pair leaves no stray "&".
    if (!out.empty()) out += '&';
    out += key + "=" + (encodeValues ? wxEncoded(value) : value);
  }
  return out;
}

// A reply value as text: a text as it stands, a whole number in decimal; "" otherwise.
std::string wxText(const fnd::Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer() || it->is_number_unsigned()) return fnd::json::dump(*it);
  // A float counts only when it is whole: 7200.0 gives "7200", 7200.5 gives "". The bound of 9e15
  // stays below 2^53, up to which a double holds every whole number exactly.
  if (it->is_number_float()) {
    const double d = it->get<double>();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9e15)
      return std::to_string(static_cast<long long>(d));
  }
  return {};
}

// One answer of WeChat's server as an object; none for a transport failure, another status
// than 200, or a body that is not a JSON object.
std::optional<fnd::Json> wxAnswer(const fnd::HttpResponse& response, const fnd::HttpError& error) {
  if (error || response.status != 200) return std::nullopt;
  auto parsed = fnd::json::parse(response.body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return std::move(*parsed);
}

// Sends one request to WeChat Pay's server and gives it up when no answer came within the
// time-out on the client's clock: the completion then sees a cancelled transfer. The transfer's
// own limit stays as a second guard.
void wxSend(fnd::HttpRequest request, fnd::Http::Completion completion) {
  request.timeout = WeChatPayManage::kRequestTimeout;
  // The completion has to stop a timer that is created only after the send call, so both sides
  // share this slot, which is filled below.
  auto timer = std::make_shared<fnd::TimerRef>();
  // The timer's callback holds the transfer weakly: it does not prolong the life of a finished
  // one, and then finds nothing to cancel.
  std::weak_ptr<fnd::HttpTask> task = fnd::Http::send(
      std::move(request), [timer, completion = std::move(completion)](const fnd::HttpResponse& response,
                                                                       const fnd::HttpError& error) {
        // Stops the timer before the answer is passed on, so it does not fire for a transfer that
        // has ended.
        if (*timer) (*timer)->invalidate();
        timer->reset();
        completion(response, error);
      });
  *timer = fnd::RunLoop::main().after(
      WeChatPayManage::kRequestTimeout,
      [task] {
        if (auto running = task.lock()) running->cancel();
      },
      fnd::TimerMode::Common);
}

}  // namespace

WeChatPaySettings WeChatPaySettings::fromConfig(const fnd::Json& config) {
  auto text = [&](const char* key) { return fnd::json::string(config, key).value_or(""); };
  // The values fill the struct by position, so this order must follow the order of its fields. A
  // key that yields no string gives an empty field.
  return {text("wechatappid"),        text("wechatappsecret"),  text("wechatpaypartnerid"),
          text("wechatpaypartnerkey"), text("wechatpayappkey"),  text("wechatpayapihost"),
          text("wechatpaynotifyurl"),  text("wechatpayclientip")};
}

WeChatPaySettings WeChatPaySettings::current() {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  // With no configuration loaded, an empty object makes all fields empty, and canPayOnDevice then
  // answers false.
  return fromConfig(config ? *config : fnd::Json::object());
}

bool WeChatPaySettings::canPayOnDevice() const {
  // notifyUrl and clientIp are not required here; when empty, wxJoined leaves them out of the
  // package.
  return !appId.empty() && !appSecret.empty() && !partnerId.empty() && !partnerKey.empty() && !appKey.empty() &&
         !ServiceBase::checked(apiHost).empty();
}

std::string WeChatPayManage::nonceOf(const std::string& text) {
  return wxUpper(ZEVO_Utils::MD5EncodedString(text));
}

std::string WeChatPayManage::packageOf(const Params& package, const std::string& partnerKey) {
  // The MD5 covers the raw values, while the returned text carries the encoded ones. For a = "x
  // y", an empty b and the key K, "a=x y&key=K" is hashed and the result is "a=x%20y&sign=" with
  // the hash. The partner key enters the hash but not the returned text.
  const std::string sign = wxUpper(ZEVO_Utils::MD5EncodedString(wxJoined(package, false) + "&key=" + partnerKey));
  return wxJoined(package, true) + "&sign=" + sign;
}

std::string WeChatPayManage::sha1SignatureOf(const Params& params) {
  const std::string text = wxJoined(params, false);
  // The buffer has room for the longest digest OpenSSL offers. EVP_Digest sets length to the 20
  // bytes of SHA-1, which makes 40 characters of text.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  return wxHex(digest, length);
}

void WeChatPayManage::sendPayBylocalApp(const std::string& product, const std::string& price,
                                        const std::string& ordNum) {
  const WeChatPaySettings settings = WeChatPaySettings::current();
  // Without the secrets no token can be had: the payment is left to the service's path.
  if (!settings.canPayOnDevice()) {
    ZEVO_API_Log::console(kTokenFailedLine);
    return;
  }
  // One instant in whole seconds serves the entire payment: the token's age, the nonce and both
  // signed timestamps come from it, however long the requests take.
  const long now = static_cast<long>(std::floor(fnd::Clock::nowSeconds()));
  // The callback holds the manager, which keeps it alive while the token is awaited.
  // shared_from_this requires that a shared_ptr already owns the manager.
  auto self = shared_from_this();
  withToken(settings, now, [self, settings, now, product, price, ordNum] {
    // withToken runs its waiter after a failure too, and also while a failed request is still
    // within its lifetime, so the token has to be tested here.
    if (self->Token_.empty()) {
      ZEVO_API_Log::console(kTokenFailedLine);
      return;
    }
    self->requestPrepay(settings, now, product, price, ordNum);
  });
}

// Runs next at once when the last request is recent enough, queues it while a request is under
// way, and otherwise sends a new request. The in-flight test must come first: token_time_ is moved
// forward before the answer arrives, so a second payment would otherwise pass the time test and go
// on without the new token.
void WeChatPayManage::withToken(const WeChatPaySettings& settings, long now, TokenWaiter next) {
  if (tokenInFlight_) {
    tokenWaiters_.push_back(std::move(next));
    return;
  }
  if (now <= token_time_) {
    next();
    return;
  }
  // Asked at most once per lifetime, whatever the answer.
  token_time_ = now + kTokenLifetime;
  tokenInFlight_ = true;
  tokenWaiters_.push_back(std::move(next));
  fnd::HttpRequest request;
  request.url = ServiceBase::checked(settings.apiHost) + kTokenPath + "?grant_type=client_credential&appid=" +
                ZEVO_Utils::URLEncodedStringWithString(settings.appId) +
                "&secret=" + ZEVO_Utils::URLEncodedStringWithString(settings.appSecret);
  auto self = shared_from_this();
  wxSend(std::move(request), [self](const fnd::HttpResponse& response, const fnd::HttpError& error) {
    auto answer = wxAnswer(response, error);
    // A failure replaces the old token with an empty one, so an expired token is not used again.
    self->Token_ = answer ? wxText(*answer, "access_token") : "";
    // The flag is cleared and the list moved out before the waiters run. A waiter that comes back
    // into withToken then meets a settled state and cannot alter the list being walked.
    self->tokenInFlight_ = false;
    auto waiters = std::move(self->tokenWaiters_);
    self->tokenWaiters_.clear();
    for (auto& waiter : waiters) waiter();
  });
}

void WeChatPayManage::requestPrepay(const WeChatPaySettings& settings, long now, const std::string& product,
                                    const std::string& price, const std::string& ordNum) {
  // The map sorts the pairs by key, so the order written here has no effect on the signature.
  const Params package = {{"bank_type", "WX"},
                          {"body", product},
                          {"fee_type", "1"},
                          {"input_charset", "UTF-8"},
                          {"notify_url", settings.notifyUrl},
                          {"out_trade_no", ordNum},
                          {"partner", settings.partnerId},
                          {"spbill_create_ip", settings.clientIp},
                          {"total_fee", price}};
  const std::string timeStamp = std::to_string(now);
  // The same nonce goes into the prepay request and, through the callback, into the final pay
  // request.
  const std::string nonce = nonceOf(timeStamp);
  const std::string packageText = packageOf(package, settings.partnerKey);
  // This set exists only to be signed. It differs from the body below by the application key, and
  // its package is the finished text with encoded values and its own signature. A field changed
  // here must change in the body as well, or the signature no longer matches what is sent.
  const Params prepay = {{"appid", settings.appId},   {"appkey", settings.appKey},
                         {"noncestr", nonce},         {"package", packageText},
                         {"timestamp", timeStamp},    {"traceid", kTraceId}};
  // The application key signs the request; it never leaves the device.
  fnd::Json body = {{"appid", settings.appId},
                    {"noncestr", nonce},
                    {"package", packageText},
                    {"timestamp", timeStamp},
                    {"traceid", kTraceId},
                    {"sign_method", "sha1"},
                    {"app_signature", sha1SignatureOf(prepay)}};
  fnd::HttpRequest request;
  request.method = "POST";
  request.url = ServiceBase::checked(settings.apiHost) + kPrepayPath +
                "?access_token=" + ZEVO_Utils::URLEncodedStringWithString(Token_);
  request.body = fnd::json::dump(body);
  request.headers["Content-Type"] = "application/json";
  auto self = shared_from_this();
  // A counter, not a flag, because several payments can wait for their prepay answers at the same
  // time; isBusy reports true until the last one is in.
  ++prepaysInFlight_;
  wxSend(std::move(request), [self, settings, now, nonce](const fnd::HttpResponse& response,
                                                          const fnd::HttpError& error) {
    --self->prepaysInFlight_;
    auto answer = wxAnswer(response, error);
    // An answer that arrives but holds no usable prepayid is treated like a failed request.
    const std::string prepayId = answer ? wxText(*answer, "prepayid") : "";
    if (prepayId.empty()) {
      ZEVO_API_Log::console(kPrepayFailedLine);
      return;
    }
    self->pay(settings, now, nonce, prepayId);
  });
}

void WeChatPayManage::pay(const WeChatPaySettings& settings, long now, const std::string& nonce,
                          const std::string& prepayId) {
  const std::string timeStamp = std::to_string(now);
  // Signs the values the request below carries, plus the application id and key. Partner, prepay
  // id, nonce, time and package must be the same in both places, or the signature would not fit
  // the request.
  const Params paySet = {{"appid", settings.appId},        {"appkey", settings.appKey},
                         {"noncestr", nonce},              {"package", kPayPackage},
                         {"partnerid", settings.partnerId}, {"prepayid", prepayId},
                         {"timestamp", timeStamp}};
  outside::PayReq request{settings.partnerId, prepayId,    nonce, static_cast<unsigned int>(now),
                          kPayPackage,        sha1SignatureOf(paySet)};
  outside::WXApi::sendReq(request);
}

void WeChatPayManage::sendPayBySeverce(const fnd::Json& payment) {
  const WeChatPaySettings settings = WeChatPaySettings::current();
  // The timestamp may arrive as text or as a number; wxText brings both to text.
  const std::string stamp = wxText(payment, "timeStamp");
  unsigned int timeStamp = 0;
  try {
    // stoul throws on empty text, on text that does not begin with a number and on one out of its
    // range. The time is then 0 and the request is still sent.
    timeStamp = static_cast<unsigned int>(std::stoul(stamp));
  } catch (...) {
    timeStamp = 0;
  }
  // Only the partner id comes from the local settings; the remaining fields are the service's, and
  // its signature is passed on without being recomputed.
  outside::PayReq request{settings.partnerId, wxText(payment, "prePayId"), wxText(payment, "nonceStr"),
                          timeStamp, wxText(payment, "packageValue"), wxText(payment, "sign")};
  outside::WXApi::sendReq(request);
}
