// The play information of a programme to download (`ac=play` `f=DownLoadInfo`): the same streams as for
// playing it.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json downloadPlayInfo(const ServiceCall& call, ServerState& state) {
  if (!call.has("contentid")) return errorReply(code::kMissingParameter, "缺少参数：contentid");
  return catalogue::playInfoReply(catalogue::onDemandInfo(state, call.param("contentid")));
}

const HandlerRegistration kDownloadPlayInfo{"/Internet", "play", "DownLoadInfo", downloadPlayInfo};

}  // namespace
}  // namespace standin
