// The version check (`ac=update`, `f=checkUpdate`). The offer is what the test puts under the
// store's "update": the reply members to send (usually `list`, whose first entry has
// `isupdate`, `version`, `description` and `iosPath`). Without one, an empty list: nothing
// is offered. The stand-in compares no versions; the client does.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"

namespace standin {
namespace {

fnd::Json checkUpdate(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"imsiid", "ver", "appname"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  return state.with([&](fnd::Json& store) -> fnd::Json {
    auto it = store.find("update");
    if (it == store.end() || !it->is_object()) return okReply({{"list", fnd::Json::array()}});
    return okReply(*it);
  });
}

const HandlerRegistration kCheckUpdate{"/Internet", "update", "checkUpdate", checkUpdate};

}  // namespace
}  // namespace standin
