// The play information of a programme of a channel's schedule (`ac=play`
// `f=mobileScheduleInfo`): `liveid` names the channel and `contentid` the programme; its
// streams point at the generated clips.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

fnd::Json schedulePlayInfo(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"liveid", "contentid"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  return catalogue::playInfoReply(catalogue::scheduleInfo(state, call.param("liveid"), call.param("contentid")));
}

const HandlerRegistration kSchedulePlayInfo{"/Internet", "play", "mobileScheduleInfo", schedulePlayInfo};

}  // namespace
}  // namespace standin
