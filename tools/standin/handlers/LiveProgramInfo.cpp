// The programme on air on a live channel with its flash-sale activity (`ac=program`,
// `f=liveProgramInfo`, `liveid`, `livetime`): channels "live01" and "live02" run an activity
// during the stand-in's current hour, with a made-up programme; any other channel has none and
// answers an empty `info`.
#include <chrono>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/LiveDays.hpp"

namespace standin {
namespace {

std::string liveProgramStamp(fnd::TimePoint t) {
  return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
}

fnd::Json liveProgramInfo(const ServiceCall& call, ServerState&) {
  if (!call.has("liveid") || !call.has("livetime"))
    return errorReply(code::kMissingParameter, "缺少参数：liveid");
  const std::string id = call.param("liveid");
  const std::string activity = livedays::activityOf(id);
  if (activity.empty()) return okReply({{"info", fnd::Json::object()}});
  const auto hour = std::chrono::floor<std::chrono::hours>(fnd::Clock::now());
  return okReply({{"info",
                   {{"liveid", id},
                    {"title", id == "live01" ? "午间特卖：好物直播间" : "影院之夜：首映抢票"},
                    {"starttime", liveProgramStamp(hour)},
                    {"endtime", liveProgramStamp(hour + std::chrono::hours(1))},
                    {"pid", id + "-sale"},
                    {"state", 1},
                    {"activityid", activity}}}});
}

const HandlerRegistration kLiveProgramInfo{"/Internet", "program", "liveProgramInfo", liveProgramInfo};

}  // namespace
}  // namespace standin
