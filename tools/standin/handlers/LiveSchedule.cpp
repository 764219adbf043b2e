// A live channel's entry and its schedule of one day (`ac=program`): `f=liveInfo` with `liveid`
// answers `info`, the programme on air now with the channel's `productId`; `f=schedule` with
// `date` ("yyyyMMdd") and `liveid` answers `info`, the channel's made-up day (LiveDays.hpp),
// each programme also under `liveId`. On live01 and live02 the programme on air carries the
// `activityid` of the channel's flash sale.
#include "platform/foundation/Dates.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/LiveDays.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

constexpr const char* kLiveProductId = "1001";

// The channel's day with the ids under both spellings and the flash sale on the programme on air.
fnd::Json scheduleOf(ServerState& state, const std::string& liveId, fnd::TimePoint midnight) {
  fnd::Json day = livedays::dayOf(state, liveId, midnight);
  const std::string activity = livedays::activityOf(liveId);
  for (auto& programme : day) {
    programme["liveId"] = liveId;
    if (!activity.empty() && programme.value("state", 0) == 1) programme["activityid"] = activity;
  }
  return day;
}

fnd::Json liveInfo(const ServiceCall& call, ServerState& state) {
  const std::string id = call.param("liveid");
  if (id.empty()) return errorReply(code::kMissingParameter, "缺少参数：liveid");
  const auto midnight = livedays::midnightOf(fnd::DateFormat::format(fnd::Clock::now(), "yyyyMMdd", livedays::kDayZone));
  fnd::Json info = fnd::Json::object();
  for (const auto& programme : scheduleOf(state, id, *midnight))
    if (programme.value("state", 0) == 1) info = programme;
  auto channel = catalogue::entry(state, "play/live.json", id);
  info["productId"] = channel && channel->is_object() ? channel->value("productId", kLiveProductId) : kLiveProductId;
  return okReply({{"info", info}});
}

fnd::Json schedule(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"date", "liveid"})
    if (call.param(key).empty()) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  const auto midnight = livedays::midnightOf(call.param("date"));
  if (!midnight) return errorReply(code::kMissingParameter, "日期无效：" + call.param("date"));
  return okReply({{"info", scheduleOf(state, call.param("liveid"), *midnight)}});
}

const HandlerRegistration kLiveInfo{"/Internet", "program", "liveInfo", liveInfo};
const HandlerRegistration kSchedule{"/Internet", "program", "schedule", schedule};

}  // namespace
}  // namespace standin
