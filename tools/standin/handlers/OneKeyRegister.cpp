// One-key registration: the SMS gateway's number (a signed call of the service's API host, at
// "/service/common/getSmsRegConfig"), the poll that tells a token whether its registration
// message arrived and made an account, the number bound to that account, and its first
// password. No message ever reaches the stand-in, so what a token's poll answers is set in the
// store under "oneKey" "polls" by token: a number is answered as that code, null as a reply
// without a code; a token with nothing set is answered 0. A poll answered 0 gives the token an
// account of its own ("oneKey" "accounts" by token: `number`, `passwordSet`), under a made-up
// mobile number that also enters the store's "accounts", without a password until one is set.
#include <cstdint>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/OneKeyAccounts.hpp"

namespace standin {
namespace {

constexpr const char* kGatewayNumber = "1069006200062";
constexpr const char* kConfigPath = "/service/common/getSmsRegConfig";
constexpr int kAccountExists = 110;
constexpr int kNoBinding = 1005;
constexpr int kNotYours = 1006;

// A made-up mobile number for the token: "147" and eight digits of its hash.
std::string numberFor(const std::string& token) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : token) hash = (hash ^ c) * 1099511628211ULL;
  std::string digits = std::to_string(hash % 100000000ULL);
  return "147" + std::string(8 - digits.size(), '0') + digits;
}

fnd::Json smsRegConfig(const ServiceCall& call, ServerState&) {
  if (call.path != kConfigPath) return errorReply(code::kUnknownFunction, "未知接口：" + call.path);
  return okReply({{"info", {{"spno", kGatewayNumber}}}});
}

fnd::Json clientLoginByToken(const ServiceCall& call, ServerState& state) {
  const std::string token = call.param("token");
  if (token.empty()) return errorReply(code::kMissingParameter, "缺少参数：token");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& oneKey = store["oneKey"];
    const fnd::Json polls = oneKey["polls"];
    if (polls.contains(token) && polls[token].is_null()) return {{"msg", "正在等待短信"}};
    const int answer = polls.contains(token) && polls[token].is_number_integer() ? polls[token].get<int>() : 0;
    if (answer == kAccountExists) return errorReply(kAccountExists, "该号码已注册");
    if (answer != 0) return errorReply(answer, "尚未收到注册短信");
    fnd::Json& accounts = oneKey["accounts"];
    if (!accounts.contains(token)) {
      const std::string number = numberFor(token);
      accounts[token] = {{"number", number}, {"passwordSet", false}};
      store["accounts"][number] = {{"uid", "ok" + number.substr(3)}};
    }
    return okReply();
  });
}

fnd::Json getUserBind(const ServiceCall& call, ServerState& state) {
  return state.with([&](fnd::Json& store) -> fnd::Json {
    const fnd::Json& accounts = store["oneKey"]["accounts"];
    const std::string token = call.param("token");
    if (token.empty() || !accounts.contains(token)) return errorReply(kNoBinding, "未找到绑定的手机号");
    return okReply({{"info", {{"bind", accounts[token]["number"]}}}});
  });
}

const HandlerRegistration kSmsRegConfig{"/getSmsRegConfig", "", "", smsRegConfig};
const HandlerRegistration kClientLoginByToken{"/Internet", "login", "clientLoginByToken", clientLoginByToken};
const HandlerRegistration kGetUserBind{"/Internet", "login", "getUserBind", getUserBind};

}  // namespace

fnd::Json onekey::setInitialPassword(const ServiceCall& call, ServerState& state) {
  const std::string name = call.param("accountNo");
  const std::string password = call.param("newPassword");
  if (name.empty() || password.empty())
    return errorReply(code::kMissingParameter, name.empty() ? "缺少参数：accountNo" : "缺少参数：newPassword");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    fnd::Json& accounts = store["oneKey"]["accounts"];
    const std::string token = call.param("token");
    if (token.empty() || !accounts.contains(token) || accounts[token]["number"] != name ||
        accounts[token].value("passwordSet", true))
      return errorReply(kNotYours, "无权设置该帐号的密码");
    accounts[token]["passwordSet"] = true;
    store["accounts"][name]["password"] = password;
    return okReply();
  });
}

}  // namespace standin
