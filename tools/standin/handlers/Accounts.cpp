// The account calls of the service client: user log-in and log-out, the log-in of a WeChat
// user (its digests checked against the configured partner identifier), registration with an SMS
// check code, the heartbeat, the check code itself, and the password reset and change.
// Accounts live in the server's store under "accounts" (by account name: password, uid,
// nickName), starting with the demo accounts of DATA/account/accounts.json; the account logged
// in with each token under "sessions", and the check codes sent under "checkCodes" (by phone,
// then by purpose), where tests read them. A user function that needs the logged-in account
// answers 917 (log in again) when the call's token has no session, as after a log-out or when a
// test drops the session.
#include <algorithm>
#include <cctype>
#include <random>

#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/Signature.hpp"
#include "tools/standin/handlers/OneKeyAccounts.hpp"
#include "tools/standin/handlers/WechatUsers.hpp"

namespace standin {
namespace {

// Business refusals: a code other than the client's special ones, with the service's message.
constexpr int kBadCredentials = 1001;
// The client offers password recovery on this one.
constexpr int kAccountExists = 820;
constexpr int kBadCheckCode = 1003;
constexpr int kNoAccount = 1004;

// The first of the keys the call lacks, or empty when it has them all.
std::string missing(const ServiceCall& call, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (call.param(key).empty()) return key;
  return {};
}

// The store's accounts; the first use adds the demo accounts of the data folder (an account a
// test made before keeps its own entry).
fnd::Json& accountsIn(fnd::Json& store, const ServerState& state) {
  // The store keeps its members in order: a reference into it is taken after every insertion.
  const bool added = store.value("demoAccountsAdded", false);
  store["demoAccountsAdded"] = true;
  fnd::Json& accounts = store["accounts"];
  if (!added) {
    if (auto text = fnd::readFile(state.dataDir() / "account" / "accounts.json")) {
      if (auto demo = fnd::json::parse(*text); demo && demo->is_object())
        for (const auto& [name, account] : demo->items())
          if (!accounts.contains(name)) accounts[name] = account;
    }
  }
  return accounts;
}

fnd::Json userInfo(const fnd::Json& account, const std::string& name) {
  return {{"info", {{"uid", account.value("uid", "")}, {"nickName", account.value("nickName", name)}}}};
}

// Takes the code last sent to the phone for the purpose; a code is good once.
bool takeCheckCode(ServerState& state, const std::string& phone, const std::string& purpose,
                   const std::string& code) {
  return state.with([&](fnd::Json& store) {
    fnd::Json& codes = store["checkCodes"];
    if (!codes.contains(phone) || !codes[phone].contains(purpose) || codes[phone][purpose] != code)
      return false;
    codes[phone].erase(purpose);
    return true;
  });
}

fnd::Json userLogin(const ServiceCall& call, ServerState& state) {
  if (auto key = missing(call, {"uname", "upass"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  const std::string name = call.param("uname");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    const fnd::Json& accounts = accountsIn(store, state);
    if (!accounts.contains(name) || accounts[name].value("password", "") != call.param("upass"))
      return errorReply(kBadCredentials, "用户名或密码错误");
    // The reply first: adding "sessions" to the store moves the accounts it refers to.
    fnd::Json reply = okReply(userInfo(accounts[name], name));
    if (!call.param("token").empty()) store["sessions"][call.param("token")] = name;
    return reply;
  });
}

// The log-in of an outside (WeChat) user: the digests are MD5, in upper-case hexadecimal, of
// the partner identifier, "_key_" or "_secret_", and the user's identifier. The user gets an
// account "wechat:<userid>" of its own, and the token a session for it.
fnd::Json otherUserLogin(const ServiceCall& call, ServerState& state) {
  const std::string partner = state.settings().wechatPartnerId;
  const std::string userid = call.param("userid");
  if (userid.empty()) return errorReply(code::kMissingParameter, "缺少参数：userid");
  auto digest = [&](const char* middle) {
    std::string hex = md5Hex(partner + middle + userid);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
  };
  if (partner.empty() || call.param("appnId") != partner || call.param("roamSystemKey") != digest("_key_") ||
      call.param("roamSystemSecret") != digest("_secret_"))
    return errorReply(kBadCredentials, "第三方登录校验失败");
  const std::string name = "wechat:" + userid;
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& accounts = accountsIn(store, state);
    if (!accounts.contains(name))
      accounts[name] = {{"uid", "wx" + md5Hex(userid).substr(0, 10)}, {"nickName", wechat::nickNameFor(userid)}};
    fnd::Json reply = okReply(userInfo(accounts[name], name));
    if (!call.param("token").empty()) store["sessions"][call.param("token")] = name;
    return reply;
  });
}

fnd::Json userLogout(const ServiceCall& call, ServerState& state) {
  state.with([&](fnd::Json& store) {
    if (store["sessions"].is_object()) store["sessions"].erase(call.param("token"));
  });
  return okReply();
}

fnd::Json heartbeat(const ServiceCall&, ServerState&) {
  return okReply();
}

fnd::Json sendCheckCode(const ServiceCall& call, ServerState& state) {
  if (auto key = missing(call, {"type", "phone"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  std::random_device device;
  std::string checkCode = std::to_string(100000 + device() % 900000);
  state.with(
      [&](fnd::Json& store) { store["checkCodes"][call.param("phone")][call.param("type")] = checkCode; });
  return okReply();
}

// An account named by an e-mail address needs no check code (the e-mail form has none); a
// phone number needs the code last sent to it for registering.
fnd::Json registerUser(const ServiceCall& call, ServerState& state) {
  if (auto key = missing(call, {"accountNo", "password"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  if (!call.has("checkNo")) return errorReply(code::kMissingParameter, "缺少参数：checkNo");
  const std::string name = call.param("accountNo");
  const bool byMail = name.find('@') != std::string::npos;
  if (!byMail && call.param("checkNo").empty())
    return errorReply(code::kMissingParameter, "缺少参数：checkNo");
  if (!byMail && !takeCheckCode(state, name, "register", call.param("checkNo")))
    return errorReply(kBadCheckCode, "验证码错误");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& accounts = accountsIn(store, state);
    if (accounts.contains(name)) return errorReply(kAccountExists, "该用户已注册");
    accounts[name] = {{"password", call.param("password")}, {"uid", std::to_string(10000 + accounts.size())}};
    return okReply(userInfo(accounts[name], name));
  });
}

// With a check code the new password is set at once; with the account alone (the e-mail form)
// the service would mail a link, so there is nothing more to do here. A new password without a
// check code is the first password of a one-key account.
fnd::Json resetPassword(const ServiceCall& call, ServerState& state) {
  if (!call.has("checkNo") && !call.has("newPassword"))
    return call.param("accountNo").empty() ? errorReply(code::kMissingParameter, "缺少参数：accountNo")
                                           : okReply();
  if (!call.has("checkNo")) return onekey::setInitialPassword(call, state);
  if (auto key = missing(call, {"checkNo", "newPassword", "accountNo"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  const std::string name = call.param("accountNo");
  if (!takeCheckCode(state, name, "getResetPwdCode", call.param("checkNo")))
    return errorReply(kBadCheckCode, "验证码错误");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& accounts = accountsIn(store, state);
    if (!accounts.contains(name)) return errorReply(kNoAccount, "该用户不存在");
    accounts[name]["password"] = call.param("newPassword");
    return okReply();
  });
}

// The account is named by accountNo, or else is the one logged in with the call's token.
fnd::Json modifyPassword(const ServiceCall& call, ServerState& state) {
  if (auto key = missing(call, {"newPassword"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  return state.with([&](fnd::Json& store) -> fnd::Json {
    std::string name = call.param("accountNo");
    if (name.empty() && store["sessions"].contains(call.param("token")))
      name = store["sessions"][call.param("token")].get<std::string>();
    fnd::Json& accounts = accountsIn(store, state);
    if (!accounts.contains(name) || accounts[name].value("password", "") != call.param("password"))
      return errorReply(kBadCredentials, "原密码错误");
    accounts[name]["password"] = call.param("newPassword");
    return okReply();
  });
}

// The account of the call's token, or empty when the token has no session.
std::string sessionAccount(fnd::Json& store, const ServiceCall& call) {
  const fnd::Json& sessions = store["sessions"];
  auto it = sessions.find(call.param("token"));
  return it != sessions.end() && it->is_string() ? it->get<std::string>() : std::string();
}

constexpr int kReLogin = 917;

fnd::Json modifyNickName(const ServiceCall& call, ServerState& state) {
  if (auto key = missing(call, {"nickName"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  return state.with([&](fnd::Json& store) -> fnd::Json {
    std::string name = sessionAccount(store, call);
    if (name.empty() || !accountsIn(store, state).contains(name)) return errorReply(kReLogin, "请重新登录");
    store["accounts"][name]["nickName"] = call.param("nickName");
    return okReply();
  });
}

const HandlerRegistration kUserLogin{"/Internet", "login", "userlogin", userLogin};
const HandlerRegistration kOtherUserLogin{"/Internet", "login", "otheruserlogin", otherUserLogin};
const HandlerRegistration kUserLogout{"/Internet", "login", "userloginout", userLogout};
const HandlerRegistration kHeartbeat{"/Internet", "heart", "sendheart", heartbeat};
const HandlerRegistration kSendCheckCode{"/Internet", "sendMessage", "send", sendCheckCode};
const HandlerRegistration kRegister{"/Live", "user", "userRegister", registerUser};
const HandlerRegistration kResetPassword{"/Live", "user", "resetUserPwd", resetPassword};
const HandlerRegistration kModifyPassword{"/Live", "user", "modifyUserPwd", modifyPassword};
const HandlerRegistration kModifyNickName{"/Live", "user", "modifyNickName", modifyNickName};

}  // namespace
}  // namespace standin
