// A live channel's play information (`ac=play` `f=mobileLivePlayInfo`): its streams, all pointing at the
// generated live stream.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json livePlayInfo(const ServiceCall& call, ServerState& state) {
  if (!call.has("liveid")) return errorReply(code::kMissingParameter, "missing liveid");
  return catalogue::playInfoReply(state, "play/live.json", call.param("liveid"));
}

const HandlerRegistration kLivePlayInfo{"/Internet", "play", "mobileLivePlayInfo", livePlayInfo};

}  // namespace
}  // namespace standin
