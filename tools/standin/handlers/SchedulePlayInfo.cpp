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
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("missing ") + key);
  auto channel = catalogue::entry(state, "play/schedule.json", call.param("liveid"));
  const std::string pid = call.param("contentid");
  if (!channel || !channel->is_object() || !channel->contains(pid))
    return errorReply(code::kNoContent, "no programme " + pid + " on " + call.param("liveid"));
  return okReply({{"info", (*channel)[pid]}});
}

const HandlerRegistration kSchedulePlayInfo{"/Internet", "play", "mobileScheduleInfo", schedulePlayInfo};

}  // namespace
}  // namespace standin
