/*
 * Builds a channel's day in two passes: made-up programmes fill each slot, then recorded ones from
 * the catalogue overwrite the slots their hours fall in. Callers turn a date text into a midnight
 * first and pass it on, and each programme's times and state are derived from that midnight and
 * the current clock.
 */
#include "tools/standin/handlers/LiveDays.hpp"

#include <chrono>

#include "platform/foundation/Dates.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin::livedays {
namespace {

// Slot count times slot length must stay 24 hours; the titles and the hour / 2 in dayOf depend on
// both.
constexpr int kDaySlots = 12;
constexpr auto kDaySlot = std::chrono::hours(2);
constexpr const char* kDayTitles[kDaySlots] = {
    "午夜剧场：雨巷", "纪录片：星空之下", "经典重温：山村往事", "早间新闻", "健康生活", "少儿动画：竹林故事",
    "午间新闻",       "综艺：欢乐大本营", "体育快报",           "晚间新闻", "黄金剧场：晨光列车", "深夜音乐会"};

fnd::Json dayProgramme(const std::string& liveId, const std::string& pid, const std::string& title,
                       fnd::TimePoint start) {
  const fnd::TimePoint end = start + kDaySlot;
  const auto now = fnd::Clock::now();
  // The end is exclusive: at 02:00 sharp the first slot is ended and the second on air.
  const int state = now >= end ? 2 : now >= start ? 1 : 0;
  return {{"contentId", pid},
          {"pid", pid},
          {"title", title},
          {"liveid", liveId},
          {"synctime", stamp(start)},
          {"messagename", title},
          {"lmessageid", pid},
          {"state", state},
          {"isedit", 0},
          {"isplay", state == 1 ? 1 : 0},
          {"isrecord", state == 2 ? 1 : 0},
          {"duration", std::chrono::duration_cast<std::chrono::seconds>(kDaySlot).count()},
          {"starttime", stamp(start)},
          {"endtime", stamp(end)},
          {"addtime", stamp(start)}};
}

}  // namespace

std::string stamp(fnd::TimePoint t) { return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss", kDayZone); }

std::optional<fnd::TimePoint> midnightOf(const std::string& date) {
  auto day = date.size() == 8 ? fnd::DateFormat::parse(date, "yyyyMMdd", kDayZone) : std::nullopt;
  if (!day) return std::nullopt;
  return fnd::DateFormat::startOfDay(*day, kDayZone);
}

fnd::Json dayOf(ServerState& state, const std::string& liveId, fnd::TimePoint midnight) {
  fnd::Json slots = fnd::Json::array();
  for (int n = 0; n < kDaySlots; ++n)
    slots.push_back(dayProgramme(liveId, liveId + "-" + std::to_string(n + 1), kDayTitles[n], midnight + n * kDaySlot));
  // Recorded programmes take the slot of their hour of the day.
  if (auto recorded = catalogue::entry(state, "play/schedule.json", liveId); recorded && recorded->is_object()) {
    for (const auto& [pid, info] : recorded->items()) {
      const std::string added = info.value("addtime", "");
      // Thirteen characters reach through the hour in "yyyy-MM-dd HH"; shorter texts leave the
      // made-up programme in place.
      if (added.size() < 13) continue;
      const int hour = std::stoi(added.substr(11, 2));
      // An addtime of 19:30 gives 19 / 2 = 9, the 18:00 to 20:00 slot; its date is ignored, and a
      // later entry for the same slot replaces an earlier one.
      const int n = hour / 2;
      if (n < 0 || n >= kDaySlots) continue;
      slots[n] = dayProgramme(liveId, pid, info.value("title", kDayTitles[n]), midnight + n * kDaySlot);
    }
  }
  return slots;
}

// These ids must match the auctions in LiveActivity.cpp; callers read an empty result as no sale.
std::string activityOf(const std::string& liveId) {
  if (liveId == "live01") return "act-501";
  if (liveId == "live02") return "act-502";
  return {};
}

}  // namespace standin::livedays
