// A live channel's play information (`ac=play` `f=mobileLivePlayInfo`): its streams, all pointing at the
// generated live stream.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json livePlayInfo(const ServiceCall& call, ServerState& state) {
  if (!call.has("liveid")) return errorReply(code::kMissingParameter, "缺少参数：liveid");
  return catalogue::playInfoReply(catalogue::liveInfo(state, call.param("liveid")));
}

const HandlerRegistration kLivePlayInfo{"/Internet", "play", "mobileLivePlayInfo", livePlayInfo};

}  // namespace
}  // namespace standin
