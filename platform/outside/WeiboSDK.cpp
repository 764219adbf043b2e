/*
 * Sends share messages to one shared OutsideApp and reads its answers back from URLs. sendRequest
 * needs a registered key and an app that can share; it stores the message as a record, then
 * answers with the stored status code. scheme() ties the two directions together: answerURL writes
 * it and handleOpenURL expects it, so the key must stay the same in between. sentRequests rebuilds
 * the messages from the stored records.
 */
#include "platform/outside/WeiboSDK.hpp"

#include "platform/outside/OutsideApp.hpp"

namespace outside {
namespace {

std::string g_appKey;

OutsideApp& weiboApp() {
  static OutsideApp weibo("Weibo", WeiboSDK::kSourceApplication);
  return weibo;
}

std::string scheme() {
  // The key "123" gives "wb123". Without a key the result is empty rather than a bare "wb", which
  // would look like a real scheme.
  return g_appKey.empty() ? std::string() : "wb" + g_appKey;
}

}  // namespace

const char* const WeiboSDK::kSourceApplication = "zevo.outside.weibo";

bool WeiboSDK::registerApp(const std::string& appKey) {
  // An empty key overwrites an earlier one, after which sendRequest refuses until a new key is
  // registered.
  g_appKey = appKey;
  return !appKey.empty();
}

bool WeiboSDK::isWeiboAppInstalled() {
  return weiboApp().flag("installed", true);
}

bool WeiboSDK::isCanShareInWeiboAPP() {
  return isWeiboAppInstalled() && weiboApp().flag("canShare", true);
}

void WeiboSDK::setInstalled(bool installed) {
  weiboApp().setFlag("installed", installed);
}
void WeiboSDK::setCanShare(bool canShare) {
  weiboApp().setFlag("canShare", canShare);
}
void WeiboSDK::setShareAnswer(int statusCode) {
  weiboApp().setNumber("shareAnswer", statusCode);
}
void WeiboSDK::reset() {
  g_appKey.clear();
}

bool WeiboSDK::sendRequest(const WBSendMessageToWeiboRequest& request) {
  if (g_appKey.empty() || !isCanShareInWeiboAPP()) return false;
  const auto& m = request.message;
  OutsideApp::Record record{{{"appKey", g_appKey}, {"text", m.text}}, {}};
  if (!m.imageData.empty()) record.parts["image"] = m.imageData;
  // The "webpage" field is written only when there is a media object, and its presence is how
  // sentRequests knows to create one.
  if (m.mediaObject) {
    record.fields["webpage"] = {{"objectID", m.mediaObject->objectID},
                                {"title", m.mediaObject->title},
                                {"description", m.mediaObject->description},
                                {"webpageUrl", m.mediaObject->webpageUrl}};
    if (!m.mediaObject->thumbnailData.empty()) record.parts["thumb"] = m.mediaObject->thumbnailData;
  }
  // If the record cannot be stored, the call fails before an answer is given, so the client gets
  // no response to a message it was told was not sent.
  if (!weiboApp().record(record)) return false;
  weiboApp().answer(answerURL(static_cast<int>(weiboApp().number("shareAnswer", 0))));
  return true;
}

std::vector<WBSendMessageToWeiboRequest> WeiboSDK::sentRequests() {
  std::vector<WBSendMessageToWeiboRequest> out;
  for (const auto& r : weiboApp().records()) {
    WBSendMessageToWeiboRequest q;
    q.message.text = fnd::json::string(r.fields, "text").value_or("");
    if (auto it = r.parts.find("image"); it != r.parts.end()) q.message.imageData = it->second;
    if (const fnd::Json* page = fnd::json::object(r.fields, "webpage")) {
      WBWebpageObject o;
      o.objectID = fnd::json::string(*page, "objectID").value_or("");
      o.title = fnd::json::string(*page, "title").value_or("");
      o.description = fnd::json::string(*page, "description").value_or("");
      o.webpageUrl = fnd::json::string(*page, "webpageUrl").value_or("");
      // The thumbnail belongs to the web page, so it is looked up only when a page was recorded,
      // as sendRequest writes it.
      if (auto it = r.parts.find("thumb"); it != r.parts.end()) o.thumbnailData = it->second;
      q.message.mediaObject = o;
    }
    out.push_back(std::move(q));
  }
  return out;
}

std::string WeiboSDK::answerURL(int statusCode) {
  return scheme() + "://response?statusCode=" + std::to_string(statusCode);
}

bool WeiboSDK::handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate) {
  auto answer = OutsideApp::parseAnswer(url, scheme());
  if (!answer) return false;
  if (answer->kind == "request") {
    if (delegate) delegate->didReceiveWeiboRequest(WBRequest{answer->query["kind"]});
    return true;
  }
  // Other kinds are turned down before the status is read, so a statusCode under another name
  // never reaches the delegate.
  if (answer->kind != "response") return false;
  auto status = OutsideApp::parseCode(*answer, "statusCode");
  if (!status) return false;
  // As with requests, a null delegate still leaves the URL handled.
  if (delegate) delegate->didReceiveWeiboResponse(WBResponse{*status});
  return true;
}

}  // namespace outside
