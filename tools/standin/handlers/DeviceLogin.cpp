// The device log-in: checks the log-in key, issues a token and names this server as both the
// interface host and the image host.
//
// Tests shape the reply through the store's "deviceLogin" object (state().with(...)):
//   "apihost", "imghost": the host to answer in its place; "" answers the empty text, null
//                         leaves the member out of `proxy`.
//   "code":               the reply's code (a number or a text) with the message "device
//                         refused" when it is not 0; null leaves `code` out of the reply.
// A transport failure is the fault plan's: {.ac = "login", .f = "mobilelogin_v2",
// .closeAfterBytes = 0}.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/Signature.hpp"

namespace standin {
namespace {

// The host answered under `key`: this server unless the options say otherwise.
void answerHost(fnd::Json& proxy, const fnd::Json& options, const char* key, const std::string& base) {
  if (!options.contains(key)) {
    proxy[key] = base;
  } else if (!options[key].is_null()) {
    proxy[key] = options[key];
  }
}

fnd::Json deviceLogin(const ServiceCall& call, ServerState& state) {
  std::string key = call.param("loginKey");
  if (key.empty()) return errorReply(code::kBadLoginKey, "缺少登录密钥");
  if (!Signature::loginKeyMatches(state.settings(), call.time, key))
    return errorReply(code::kBadLoginKey, "登录密钥错误");
  fnd::Json options = state.with([](fnd::Json& store) {
    auto it = store.find("deviceLogin");
    return it != store.end() && it->is_object() ? *it : fnd::Json::object();
  });
  std::string base = state.baseUrl();
  fnd::Json proxy = fnd::Json::object();
  answerHost(proxy, options, "apihost", base);
  answerHost(proxy, options, "imghost", base);
  fnd::Json reply = okReply({{"token", state.issueToken()}, {"proxy", proxy}});
  if (options.contains("code")) {
    const fnd::Json& code = options["code"];
    if (code.is_null()) {
      reply.erase("code");
    } else {
      reply["code"] = code;
      bool accepted = (code.is_number() && code.get<double>() == 0) || (code.is_string() && code == "0");
      if (!accepted) reply["msg"] = "device refused";
    }
  }
  return reply;
}

const HandlerRegistration kDeviceLogin{"/Internet", "login", "mobilelogin_v2", deviceLogin};

}  // namespace
}  // namespace standin
