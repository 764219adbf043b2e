/*
 * Turns share, authorisation and payment requests into records kept by one shared OutsideApp, and
 * answers each with a URL under the registered identifier. A send passes three gates in order: an
 * identifier is registered, the app is installed and supports the interface, and the record is
 * stored; failing one returns false with no answer. The answer URL is built by answerURL and read
 * back by handleOpenURL, so both rely on the same kind table and the same g_appId. The setters
 * store what later answers will carry, and the request lists are rebuilt from the stored records.
 */
#include "platform/outside/WXApi.hpp"

#include <array>
#include <cctype>
#include <random>
#include <utility>

#include "platform/foundation/UrlParts.hpp"
#include "platform/outside/OutsideApp.hpp"

namespace outside {
namespace {

// Empty means not registered, and then each sendReq refuses. It is also the scheme of the answer
// URLs, so changing it between a send and its answer makes handleOpenURL look for a different
// scheme.
std::string g_appId;

// Built on first use and shared by the setters, the senders and the lists, so a flag set through
// one is seen by the others.
OutsideApp& wechatApp() {
  static OutsideApp wechat("WeChat", WXApi::kSourceApplication);
  return wechat;
}

// Read in both directions: answerURL turns a kind into its text and handleOpenURL turns the text
// back. A kind without a row would give a URL with an empty name, which matches no row on the way
// back.
constexpr std::array<std::pair<WXResp::Kind, const char*>, 4> kKinds{{
    {WXResp::Kind::SendMessage, "share"},
    {WXResp::Kind::Pay, "pay"},
    {WXResp::Kind::Auth, "oauth"},
    {WXResp::Kind::Other, "launch"},
}};

// Indexed by the numeric value of WXMediaMessage::Object, so the order must follow the enum: Image
// is 2 and gives "image". The loop in sentRequests counts to 3 and has to grow with this list.
const char* const kObjects[] = {"none", "webpage", "image"};
constexpr const char* kAuthRecord = "auth";
constexpr const char* kPayRecord = "pay";
constexpr int kPayFailed = -1;

// A new authorisation code, as the app makes one for each confirmation.
std::string newAuthCode() {
  // The alphabet has 10 digits and 26 letters in each case, 62 in all, which is the modulus below;
  // changing one means changing the other.
  static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  std::string code;
  for (int i = 0; i < 32; ++i) code += alphabet[device() % 62];
  return code;
}

}  // namespace

const char* const WXApi::kSourceApplication = "zevo.outside.wechat";

bool WXApi::registerApp(const std::string& appId) {
  // Replaces an earlier identifier even when the new one is empty, so a call that returns false
  // also leaves the client unregistered.
  g_appId = appId;
  return !appId.empty();
}

bool WXApi::isWXAppInstalled() {
  return wechatApp().flag("installed", true);
}

bool WXApi::isWXAppSupportApi() {
  // An app that is not installed supports nothing, whatever its own flag says.
  return isWXAppInstalled() && wechatApp().flag("supportsApi", true);
}

void WXApi::setInstalled(bool installed) {
  wechatApp().setFlag("installed", installed);
}
void WXApi::setSupportsApi(bool supports) {
  wechatApp().setFlag("supportsApi", supports);
}
void WXApi::setShareAnswer(int errCode) {
  wechatApp().setNumber("shareAnswer", errCode);
}
void WXApi::setAuthAnswer(int errCode) {
  wechatApp().setNumber("authAnswer", errCode);
}
void WXApi::setAuthCode(const std::string& code) {
  wechatApp().setText("authCode", code);
}
void WXApi::reset() {
  g_appId.clear();
}

bool WXApi::sendReq(const SendMessageToWXReq& request) {
  if (g_appId.empty() || !isWXAppSupportApi()) return false;
  const auto& m = request.message;
  // A share record carries no "kind" field; sentRequests tells shares from the other requests by
  // that absence.
  OutsideApp::Record record{{{"appId", g_appId},
                             {"text", request.text},
                             {"bText", request.bText},
                             {"scene", request.scene},
                             {"title", m.title},
                             {"description", m.description},
                             {"object", kObjects[static_cast<int>(m.object)]},
                             {"webpageUrl", m.webpageUrl}},
                            {}};
  // Image bytes go into named parts beside the fields, and only when there are some. A missing
  // part reads back as empty data.
  if (!m.thumbData.empty()) record.parts["thumb"] = m.thumbData;
  if (!m.imageData.empty()) record.parts["image"] = m.imageData;
  if (!wechatApp().record(record)) return false;
  wechatApp().answer(answerURL(WXResp::Kind::SendMessage, static_cast<int>(wechatApp().number("shareAnswer", 0))));
  return true;
}

bool WXApi::sendReq(const SendAuthReq& request) {
  if (g_appId.empty() || !isWXAppSupportApi()) return false;
  OutsideApp::Record record{
      {{"appId", g_appId}, {"kind", kAuthRecord}, {"scope", request.scope}, {"state", request.state}}, {}};
  if (!wechatApp().record(record)) return false;
  // Only a confirmed authorisation (0) gets a code. With -2 the code stays empty and answerURL
  // leaves it out, but the state still goes back so the caller can match the answer to its
  // request.
  const int errCode = static_cast<int>(wechatApp().number("authAnswer", 0));
  std::string code;
  if (errCode == 0) {
    code = wechatApp().text("authCode");
    if (code.empty()) code = newAuthCode();
  }
  wechatApp().answer(answerURL(WXResp::Kind::Auth, errCode, code, request.state));
  return true;
}

void WXApi::setPayAnswer(int errCode) {
  wechatApp().setNumber("payAnswer", errCode);
}

bool WXApi::sendReq(const PayReq& request) {
  if (g_appId.empty() || !isWXAppSupportApi()) return false;
  OutsideApp::Record record{{{"appId", g_appId},
                             {"kind", kPayRecord},
                             {"partnerId", request.partnerId},
                             {"prepayId", request.prepayId},
                             {"nonceStr", request.nonceStr},
                             {"timeStamp", request.timeStamp},
                             {"package", request.package},
                             {"sign", request.sign}},
                            {}};
  // The prepay id is the order's: kept for the owner only.
  if (!wechatApp().record(record, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write))
    return false;
  // The app cannot pay a request that lacks what names and signs the order: it answers the
  // general failure whatever its state says.
  const bool complete = !request.partnerId.empty() && !request.prepayId.empty() && !request.nonceStr.empty() &&
                        request.timeStamp != 0 && !request.package.empty() && !request.sign.empty();
  // The stored answer counts only for a complete request: with payAnswer 0, a request whose
  // timeStamp is 0 is still answered with -1. It has been recorded by then and the call returns
  // true, so the failure reaches the client through the answer URL alone.
  const int errCode = complete ? static_cast<int>(wechatApp().number("payAnswer", 0)) : kPayFailed;
  wechatApp().answer(answerURL(WXResp::Kind::Pay, errCode));
  return true;
}

std::vector<PayReq> WXApi::payRequests() {
  std::vector<PayReq> out;
  for (const auto& r : wechatApp().records()) {
    // Share and authorisation records lie in the same store; a share has no kind, reads as empty
    // here and is passed over.
    if (fnd::json::string(r.fields, "kind").value_or("") != kPayRecord) continue;
    auto text = [&](const char* key) { return fnd::json::string(r.fields, key).value_or(""); };
    out.push_back({text("partnerId"), text("prepayId"), text("nonceStr"),
                   static_cast<unsigned int>(fnd::json::integer(r.fields, "timeStamp").value_or(0)),
                   text("package"), text("sign")});
  }
  return out;
}

std::vector<SendAuthReq> WXApi::authRequests() {
  std::vector<SendAuthReq> out;
  for (const auto& r : wechatApp().records())
    if (fnd::json::string(r.fields, "kind").value_or("") == kAuthRecord)
      out.push_back({fnd::json::string(r.fields, "scope").value_or(""),
                     fnd::json::string(r.fields, "state").value_or("")});
  return out;
}

std::vector<SendMessageToWXReq> WXApi::sentRequests() {
  std::vector<SendMessageToWXReq> out;
  for (const auto& r : wechatApp().records()) {
    const auto kind = fnd::json::string(r.fields, "kind").value_or("");
    // Whatever is not marked as an authorisation or a payment counts as a share, so a new kind of
    // record must be excluded here too.
    if (kind == kAuthRecord || kind == kPayRecord) continue;
    SendMessageToWXReq q;
    q.text = fnd::json::string(r.fields, "text").value_or("");
    q.bText = fnd::json::boolean(r.fields, "bText").value_or(false);
    // A record without a scene gives -1, which keeps it apart from scene 0, a chat.
    q.scene = static_cast<int>(fnd::json::integer(r.fields, "scene").value_or(-1));
    q.message.title = fnd::json::string(r.fields, "title").value_or("");
    q.message.description = fnd::json::string(r.fields, "description").value_or("");
    q.message.webpageUrl = fnd::json::string(r.fields, "webpageUrl").value_or("");
    const auto object = fnd::json::string(r.fields, "object").value_or("none");
    // A name that matches no entry leaves the object at its default, None.
    for (int i = 0; i < 3; ++i)
      if (object == kObjects[i]) q.message.object = static_cast<WXMediaMessage::Object>(i);
    if (auto it = r.parts.find("thumb"); it != r.parts.end()) q.message.thumbData = it->second;
    if (auto it = r.parts.find("image"); it != r.parts.end()) q.message.imageData = it->second;
    out.push_back(std::move(q));
  }
  return out;
}

std::string WXApi::answerURL(WXResp::Kind kind, int errCode, const std::string& code,
                             const std::string& state) {
  std::string name;
  for (const auto& [k, text] : kKinds)
    if (k == kind) name = text;
  std::string url = g_appId + "://" + name + "?errCode=" + std::to_string(errCode);
  if (!code.empty()) url += "&code=" + fnd::percentEncoded(code);
  if (!state.empty()) url += "&state=" + fnd::percentEncoded(state);
  return url;
}

bool WXApi::handleOpenURL(const std::string& url, WXApiDelegate* delegate) {
  auto answer = OutsideApp::parseAnswer(url, g_appId);
  if (!answer) return false;
  // Handled before the error code is read, because a request from the app is accepted without one.
  if (answer->kind == "request") {
    if (delegate) delegate->onReq(WXReq{answer->query["kind"]});
    return true;
  }
  auto errCode = OutsideApp::parseCode(*answer, "errCode");
  // An answer without a usable code is reported as not handled, and the delegate hears nothing.
  if (!errCode) return false;
  for (const auto& [kind, text] : kKinds) {
    if (answer->kind != text) continue;
    WXResp resp{kind, *errCode, {}, {}};
    if (kind == WXResp::Kind::Auth) {
      resp.code = answer->query["code"];
      resp.state = answer->query["state"];
    }
    // A null delegate drops the response, yet the URL still counts as handled.
    if (delegate) delegate->onResp(resp);
    return true;
  }
  return false;
}

}  // namespace outside
