// The WeChat path of the log-in form: the authorisation, the three open-platform requests and
// the service's log-in parameters.
#include <algorithm>
#include <cctype>
#include <random>

#include "platform/outside/WXApi.hpp"
#include "platform/ui/Application.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/WechatLoginSettings.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {

// A fresh state for one authorisation request: 32 random hexadecimal digits.
std::string newWechatState() {
  // Each draw is cut to 0–15 and picks one digit, for instance 250 % 16 = 10 gives 'a'. Thirty-two
  // draws of four bits make a 128-bit state, so two requests of one form do not in practice share
  // one.
  static const char* hex = "0123456789abcdef";
  std::random_device device;
  std::string state;
  for (int i = 0; i < 32; ++i) state += hex[device() % 16];
  return state;
}

// MD5 text in capital letters. The lambda takes unsigned char because std::toupper is undefined
// for a negative char.
std::string wechatDigest(const std::string& text) {
  std::string digest = ZEVO_Utils::MD5EncodedString(text);
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return digest;
}

// Wraps each value placed in a query, so that a character such as & inside a code or token does
// not start another parameter.
std::string wechatEscaped(const std::string& value) {
  return ZEVO_Utils::URLEncodedStringWithString(value);
}

}  // namespace

// A request still out is cancelled with the form. Its completion holds a weak reference as well,
// so a late reply finds no form and does nothing.
LoginView::~LoginView() {
  if (wechatTask_) wechatTask_->cancel();
}

void LoginView::isHidWeiXinBtn() {
  if (outside::WXApi::isWXAppInstalled())
    sendAuthRequest();
  else
    alertToInstallWeixin();
}

// The callback is stored in the alert, so it holds the alert as a raw pointer: a shared one would
// make the alert own itself. The form is held weakly and may be gone when the alert closes.
void LoginView::alertToInstallWeixin() {
  auto alert = ui::AlertView::make(kNoWechatTitle, kNoWechatMessage, kNoWechatCancel, {kNoWechatInstall});
  alert->setTag(kNoWechatAlertTag);
  std::weak_ptr<ui::View> weak = weak_from_this();
  ui::AlertView* raw = alert.get();
  alert->onDidDismiss = [weak, raw](int index) {
    if (auto self = std::static_pointer_cast<LoginView>(weak.lock())) self->alertView(*raw, index);
  };
  alert->show();
}

// The cancel button, or an alert with another tag, does nothing. Any other button opens the
// configured store address.
void LoginView::alertView(ui::AlertView& alert, int buttonIndex) {
  if (alert.tag() != kNoWechatAlertTag || buttonIndex == alert.cancelButtonIndex()) return;
  ui::Application::shared().openURL(WechatLoginSettings::current().storeUrl);
}

// The observer is added on the first request and kept for later ones; adding it per tap would call
// getAccess_token() several times for one answer.
void LoginView::sendAuthRequest() {
  if (!observingWechatCode_) {
    observingWechatCode_ = true;
    std::weak_ptr<ui::View> weak = weak_from_this();
    wechatObservers_.add(kWechatCodeNotification, [weak](const fnd::Notification& n) {
      if (auto self = std::static_pointer_cast<LoginView>(weak.lock())) self->getAccess_token(n);
    });
  }
  // The state travels with the request and is looked up again in the answer's userInfo under
  // "state".
  outside::SendAuthReq request{kWechatScope, newWechatState()};
  // Kept until its answer: only an answer to one of this form's requests is taken.
  if (outside::WXApi::sendReq(request)) wechatStates_.insert(request.state);
}

// First step of the exchange. any_cast gives null unless the object holds a std::string, and a
// missing state becomes "", which is not in the set because stored states have 32 digits. Such
// answers leave before anything changes, so the requests still out stay valid.
void LoginView::getAccess_token(const fnd::Notification& notification) {
  const auto* code = std::any_cast<std::string>(&notification.object);
  const std::string state = fnd::json::string(notification.userInfo, "state").value_or("");
  if (!code || code->empty() || !wechatStates_.count(state)) return;
  // The form holds one set of values: while an exchange runs, another answer is left.
  if (wechatSigningIn_) return;
  // Every request still out is answered by this one; a state and its code serve once.
  wechatStates_.clear();
  // With no usable base the sign-in stops here, before the flag is set. The states are already
  // cleared by then, so the user has to ask for authorisation again.
  const auto settings = WechatLoginSettings::current();
  const std::string base = settings.apiBase();
  if (base.empty()) return;
  wechatSigningIn_ = true;
  // Values of an earlier exchange go first, so that this one cannot mix two users' tokens and ids.
  access_token.clear();
  openid.clear();
  refresh_token.clear();
  unionid.clear();
  fetchFromWechat("/sns/oauth2/access_token?appid=" + wechatEscaped(settings.appId) + "&secret=" +
                      wechatEscaped(settings.appSecret) + "&code=" + wechatEscaped(*code) +
                      "&grant_type=authorization_code",
                  [](LoginView& self, const fnd::Json& reply) {
                    if (self.takeWechatValues(reply, {{"access_token", &self.access_token},
                                                      {"openid", &self.openid},
                                                      {"refresh_token", &self.refresh_token}}))
                      self.arefresh_token();
                  });
}

// Second step: trades the refresh token for a renewed access token, which getUserInfo() then uses.
void LoginView::arefresh_token() {
  const auto settings = WechatLoginSettings::current();
  fetchFromWechat("/sns/oauth2/refresh_token?appid=" + wechatEscaped(settings.appId) +
                      "&grant_type=refresh_token&refresh_token=" + wechatEscaped(refresh_token),
                  [](LoginView& self, const fnd::Json& reply) {
                    // The user information needs the access token and openid; a renewal that
                    // names no new refresh token leaves it empty and goes on.
                    if (!self.takeWechatValues(reply, {{"access_token", &self.access_token}, {"openid", &self.openid}}))
                      return;
                    // Read apart from the two required values, since takeWechatValues() would end
                    // the sign-in over a missing one.
                    self.refresh_token = fnd::json::string(reply, "refresh_token").value_or("");
                    self.getUserInfo();
                  });
}

// Third step: asks for the unionid, the value the service's log-in is built on.
void LoginView::getUserInfo() {
  fetchFromWechat("/sns/userinfo?access_token=" + wechatEscaped(access_token) + "&openid=" + wechatEscaped(openid),
                  [](LoginView& self, const fnd::Json& reply) {
                    if (self.takeWechatValues(reply, {{"unionid", &self.unionid}})) self.WxLogin();
                  });
}

void LoginView::WxLogin() {
  // The sign-in runs on until whoever takes the parameters says the service has answered.
  const std::string partner = WechatLoginSettings::current().partnerId;
  // Both digests depend on nothing but the partner and the unionid, so a returning user gets the
  // same pair. With partner "p1" and unionid "u9" they are taken of "p1_key_u9" and
  // "p1_secret_u9".
  fnd::Json params = {{"f", "otheruserlogin"},
                      {"roamSystemKey", wechatDigest(partner + "_key_" + unionid)},
                      {"roamSystemSecret", wechatDigest(partner + "_secret_" + unionid)},
                      {"appnId", partner},
                      {"userid", unionid}};
  // Without a handler nobody would report the service's answer, and the flag left set would turn
  // away later authorisations; the sign-in therefore ends here.
  if (weChatLoginBlock)
    weChatLoginBlock(params);
  else
    endWechatSignIn();
}

// Shared by the three steps. `next` runs when the reply has status 200, is a JSON object and
// carries no refusing errcode; any other outcome ends the sign-in.
void LoginView::fetchFromWechat(const std::string& pathAndQuery,
                                std::function<void(LoginView&, const fnd::Json&)> next) {
  const std::string base = WechatLoginSettings::current().apiBase();
  if (base.empty()) return endWechatSignIn();
  fnd::HttpRequest request;
  request.url = base + pathAndQuery;
  request.timeout = 30;
  std::weak_ptr<ui::View> weak = weak_from_this();
  wechatTask_ = fnd::Http::send(std::move(request), [weak, next](const fnd::HttpResponse& response,
                                                                   const fnd::HttpError& error) {
    auto self = std::static_pointer_cast<LoginView>(weak.lock());
    if (!self) return;
    // Dropped before `next` runs, because `next` may store the following step's request in the
    // same member.
    self->wechatTask_.reset();
    auto reply = error || response.status != 200 ? std::nullopt : ZEVO_Utils::JSONObjectFromData(response.body);
    // A missing errcode or the integer 0 passes. Any other number, and also the string "0", counts
    // as a refusal.
    const bool refused = reply && reply->is_object() && reply->contains("errcode") &&
                         !(reply->at("errcode").is_number_integer() && reply->at("errcode").get<long long>() == 0);
    if (!reply || !reply->is_object() || refused) return self->endWechatSignIn();
    next(*self, *reply);
  });
}

// Copies the named strings in order and stops at the first missing or empty one. Values copied
// before that do not linger, since endWechatSignIn() clears the four members.
bool LoginView::takeWechatValues(const fnd::Json& reply,
                                 std::initializer_list<std::pair<const char*, std::string*>> values) {
  for (const auto& [key, value] : values) {
    auto text = fnd::json::string(reply, key);
    if (!text || text->empty()) {
      endWechatSignIn();
      return false;
    }
    *value = *text;
  }
  return true;
}

// Makes room for the next authorisation and forgets the tokens. It is reached on failure, and
// after a success through whoever took the log-in parameters.
void LoginView::endWechatSignIn() {
  wechatSigningIn_ = false;
  wechatTask_.reset();
  for (std::string* value : {&access_token, &openid, &refresh_token, &unionid}) value->clear();
}
