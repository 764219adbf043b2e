#pragma once

#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"

// The made-up programme days of the live channels, shared by the functions that list them.
namespace standin::livedays {

// The zone of every time the live functions write and read.
constexpr const char* kDayZone = "Asia/Shanghai";

// "yyyy-MM-dd HH:mm:ss" in the day zone.
std::string stamp(fnd::TimePoint t);
// The start of the day that a "yyyyMMdd" text names, in the day zone; none for another text.
std::optional<fnd::TimePoint> midnightOf(const std::string& date);
// Twelve programmes of two hours back to back from `midnight` to midnight. A channel of the
// replay play information ("play/schedule.json") shows its recorded programmes there, each in
// the slot of its clock time and with its id, so that their replays play; the other programmes
// are named "<liveid>-<n>". By the stand-in's clock a programme is ended (`state` 2,
// recorded), on air (1, playing) or coming (0).
fnd::Json dayOf(ServerState& state, const std::string& liveId, fnd::TimePoint midnight);

// The flash-sale activity that runs on a channel during the current hour: "act-501" on
// live01, "act-502" on live02, none ("") elsewhere.
std::string activityOf(const std::string& liveId);

}  // namespace standin::livedays
