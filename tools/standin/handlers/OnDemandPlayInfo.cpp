// An on-demand programme's play information (`ac=play` `f=mobilePlayInfo`): title, ids, play limit and one
// stream per quality, pointing at the generated clips. A paid or log-in programme is refused
// until its user may play it (PaidProgrammes.hpp).
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PaidProgrammes.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json onDemandPlayInfo(const ServiceCall& call, ServerState& state) {
  if (!call.has("contentid")) return errorReply(code::kMissingParameter, "缺少参数：contentid");
  if (auto refusal = paid::playRefusal(call, state, call.param("contentid"))) return *refusal;
  return catalogue::playInfoReply(catalogue::onDemandInfo(state, call.param("contentid")));
}

const HandlerRegistration kOnDemandPlayInfo{"/Internet", "play", "mobilePlayInfo", onDemandPlayInfo};

}  // namespace
}  // namespace standin
