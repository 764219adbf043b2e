// WeChat's open platform as the log-in uses it: a code for tokens, a renewed access token and
// the user's information, each an unsigned GET answered with a bare JSON object, or with
// "errcode" and "errmsg" when something does not check. A code serves once. Tokens live in the
// server's store under "wechat".
#include <random>

#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/handlers/WechatUsers.hpp"

namespace standin {
namespace {

fnd::Json wechatRefusal(int code, const std::string& message) {
  return {{"errcode", code}, {"errmsg", message}};
}

std::string wechatToken() {
  static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 48; ++i) token += alphabet[device() % 63];
  return token;
}

// The identifier and (when asked) the secret of the configured application.
std::optional<fnd::Json> wrongApplication(const ServiceCall& call, const ServerState& state, bool withSecret) {
  const auto& settings = state.settings();
  if (settings.wechatAppId.empty() || call.param("appid") != settings.wechatAppId)
    return wechatRefusal(40013, "invalid appid");
  if (withSecret && (settings.wechatSecret.empty() || call.param("secret") != settings.wechatSecret))
    return wechatRefusal(40125, "invalid appsecret");
  return std::nullopt;
}

// A new access token for the user of the refresh token, in the store.
fnd::Json tokensFor(fnd::Json& open, const std::string& refreshToken) {
  const std::string accessToken = wechatToken();
  open["accessTokens"][accessToken] = wechat::kOpenId;
  return {{"access_token", accessToken}, {"expires_in", 7200},          {"refresh_token", refreshToken},
          {"openid", wechat::kOpenId},   {"scope", "snsapi_userinfo"}, {"unionid", wechat::kUnionId}};
}

fnd::Json accessToken(const ServiceCall& call, ServerState& state) {
  if (auto refused = wrongApplication(call, state, true)) return *refused;
  if (call.param("grant_type") != "authorization_code") return wechatRefusal(40002, "invalid grant_type");
  const std::string code = call.param("code");
  if (code.empty()) return wechatRefusal(41008, "missing code");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& open = store["wechat"];
    if (open["usedCodes"].contains(code)) return wechatRefusal(40163, "code been used");
    open["usedCodes"][code] = true;
    const std::string refreshToken = wechatToken();
    open["refreshTokens"][refreshToken] = wechat::kOpenId;
    return tokensFor(open, refreshToken);
  });
}

fnd::Json refreshToken(const ServiceCall& call, ServerState& state) {
  if (auto refused = wrongApplication(call, state, false)) return *refused;
  if (call.param("grant_type") != "refresh_token") return wechatRefusal(40002, "invalid grant_type");
  const std::string token = call.param("refresh_token");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& open = store["wechat"];
    if (token.empty() || !open["refreshTokens"].contains(token))
      return wechatRefusal(40030, "invalid refresh_token");
    return tokensFor(open, token);
  });
}

fnd::Json userInformation(const ServiceCall& call, ServerState& state) {
  const std::string token = call.param("access_token");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& tokens = store["wechat"]["accessTokens"];
    if (token.empty() || !tokens.contains(token)) return wechatRefusal(40001, "invalid access_token");
    if (tokens[token] != call.param("openid")) return wechatRefusal(40003, "invalid openid");
    return {{"openid", wechat::kOpenId},
            {"nickname", wechat::nickNameFor(wechat::kUnionId)},
            {"sex", 2},
            {"province", "浙江"},
            {"city", "杭州"},
            {"country", "中国"},
            {"headimgurl", ""},
            {"privilege", fnd::Json::array()},
            {"unionid", wechat::kUnionId}};
  });
}

const OpenPathRegistration kAccessToken{"/sns/oauth2/access_token", accessToken};
const OpenPathRegistration kRefreshToken{"/sns/oauth2/refresh_token", refreshToken};
const OpenPathRegistration kUserInformation{"/sns/userinfo", userInformation};

}  // namespace

std::string wechat::nickNameFor(const std::string& unionId) {
  static const char* const kNames[] = {"青山听雨", "小满的猫", "南风知我意", "半夏微凉", "晚来天欲雪", "松间明月"};
  unsigned sum = 0;
  for (unsigned char c : unionId) sum = sum * 31 + c;
  return kNames[sum % (sizeof kNames / sizeof *kNames)];
}

}  // namespace standin
