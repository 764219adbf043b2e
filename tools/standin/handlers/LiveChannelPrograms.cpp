// The programmes of a day on each of a list of live channels (`ac=program`,
// `f=getLiveChannelPrograms`, `date` "yyyyMMdd", `liveids` the comma-joined channel ids): one
// `info` entry per id, in the order asked, with `liveid` and `programs`, twelve made-up
// programmes of two hours back to back from midnight to midnight, Beijing time. A channel of
// the replay play information ("play/schedule.json") shows its recorded programmes there, each
// in the slot of its clock time and with its id, so that their replays play; the other
// programmes are named "<liveid>-<n>". By the stand-in's clock a programme is ended (`state`
// 2, recorded), on air (1, playing) or coming (0).
#include <chrono>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

constexpr const char* kDayZone = "Asia/Shanghai";
constexpr int kDaySlots = 12;
constexpr auto kDaySlot = std::chrono::hours(2);
constexpr const char* kDayTitles[kDaySlots] = {
    "午夜剧场：雨巷", "纪录片：星空之下", "经典重温：山村往事", "早间新闻", "健康生活", "少儿动画：竹林故事",
    "午间新闻",       "综艺：欢乐大本营", "体育快报",           "晚间新闻", "黄金剧场：晨光列车", "深夜音乐会"};

std::string dayStamp(fnd::TimePoint t) { return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss", kDayZone); }

fnd::Json dayProgramme(const std::string& liveId, const std::string& pid, const std::string& title,
                    fnd::TimePoint start) {
  const fnd::TimePoint end = start + kDaySlot;
  const auto now = fnd::Clock::now();
  const int state = now >= end ? 2 : now >= start ? 1 : 0;
  return {{"contentId", pid},
          {"pid", pid},
          {"title", title},
          {"liveid", liveId},
          {"synctime", dayStamp(start)},
          {"messagename", title},
          {"lmessageid", pid},
          {"state", state},
          {"isedit", 0},
          {"isplay", state == 1 ? 1 : 0},
          {"isrecord", state == 2 ? 1 : 0},
          {"duration", std::chrono::duration_cast<std::chrono::seconds>(kDaySlot).count()},
          {"starttime", dayStamp(start)},
          {"endtime", dayStamp(end)},
          {"addtime", dayStamp(start)}};
}

fnd::Json dayOf(ServerState& state, const std::string& liveId, fnd::TimePoint midnight) {
  fnd::Json slots = fnd::Json::array();
  for (int n = 0; n < kDaySlots; ++n)
    slots.push_back(dayProgramme(liveId, liveId + "-" + std::to_string(n + 1), kDayTitles[n], midnight + n * kDaySlot));
  // Recorded programmes take the slot of their hour of the day.
  if (auto recorded = catalogue::entry(state, "play/schedule.json", liveId); recorded && recorded->is_object()) {
    for (const auto& [pid, info] : recorded->items()) {
      const std::string added = info.value("addtime", "");
      if (added.size() < 13) continue;
      const int hour = std::stoi(added.substr(11, 2));
      const int n = hour / 2;
      if (n < 0 || n >= kDaySlots) continue;
      slots[n] = dayProgramme(liveId, pid, info.value("title", kDayTitles[n]), midnight + n * kDaySlot);
    }
  }
  return slots;
}

fnd::Json liveChannelPrograms(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"date", "liveids"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("missing ") + key);
  const std::string date = call.param("date");
  auto day = date.size() == 8 ? fnd::DateFormat::parse(date, "yyyyMMdd", kDayZone) : std::nullopt;
  if (!day) return errorReply(code::kMissingParameter, "bad date " + date);
  const fnd::TimePoint midnight = fnd::DateFormat::startOfDay(*day, kDayZone);
  fnd::Json info = fnd::Json::array();
  const std::string ids = call.param("liveids");
  std::size_t start = 0;
  while (start <= ids.size()) {
    const std::size_t comma = std::min(ids.find(',', start), ids.size());
    const std::string id = ids.substr(start, comma - start);
    start = comma + 1;
    if (id.empty()) continue;
    info.push_back({{"liveid", id}, {"programs", dayOf(state, id, midnight)}});
  }
  return okReply({{"info", info}});
}

const HandlerRegistration kLiveChannelPrograms{"/Internet", "program", "getLiveChannelPrograms",
                                               liveChannelPrograms};

}  // namespace
}  // namespace standin
