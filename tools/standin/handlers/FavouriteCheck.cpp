// Whether a programme is among the logged-in user's favourites (`ac=action`,
// `f=checkProgramInCollect`, `contentid`): `info.in` 1 or 0. The favourites of each account are
// the content ids under store["favourites"][account]; a call without a session answers 917.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"

namespace standin {
namespace {

fnd::Json checkProgramInCollect(const ServiceCall& call, ServerState& state) {
  if (!call.has("contentid")) return errorReply(code::kMissingParameter, "missing contentid");
  return state.with([&](fnd::Json& store) -> fnd::Json {
    const fnd::Json& sessions = store["sessions"];
    auto session = sessions.find(call.param("token"));
    if (session == sessions.end() || !session->is_string()) return errorReply(917, "请重新登录");
    const fnd::Json& favourites = store["favourites"][session->get<std::string>()];
    bool in = false;
    if (favourites.is_array())
      for (const auto& id : favourites)
        in = in || (id.is_string() && id.get<std::string>() == call.param("contentid"));
    return okReply({{"info", {{"in", in ? 1 : 0}}}});
  });
}

const HandlerRegistration kCheckProgramInCollect{"/Internet", "action", "checkProgramInCollect",
                                                 checkProgramInCollect};

}  // namespace
}  // namespace standin
