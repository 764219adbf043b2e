// The device log-in: checks the log-in key, issues a token and names this server as both the
// interface host and the image host.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/Signature.hpp"

namespace standin {
namespace {

fnd::Json deviceLogin(const ServiceCall& call, ServerState& state) {
  std::string key = call.param("loginKey");
  if (key.empty()) return errorReply(code::kBadLoginKey, "missing loginKey");
  if (!Signature::loginKeyMatches(state.settings(), call.time, key))
    return errorReply(code::kBadLoginKey, "bad loginKey");
  std::string base = state.baseUrl();
  return okReply({{"token", state.issueToken()}, {"proxy", {{"apihost", base}, {"imghost", base}}}});
}

const HandlerRegistration kDeviceLogin{"/Internet", "login", "mobilelogin_v2", deviceLogin};

}  // namespace
}  // namespace standin
