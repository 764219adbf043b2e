// The programme on air now on each of a list of live channels (`ac=program`, `f=nowProgram`,
// `liveid` the comma-joined channel ids): one `info` entry per id, in the order asked, with a
// made-up programme that began on the hour of the stand-in's clock and ends on the next.
#include <chrono>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"

namespace standin {
namespace {

constexpr const char* kProgrammes[] = {"午间新闻",           "纪录片：山海之间",   "城市篮球联赛",
                                       "少儿动画：竹林故事", "晚间剧场：晨光列车", "音乐现场"};

std::string stamp(fnd::TimePoint t) {
  return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
}

fnd::Json nowProgram(const ServiceCall& call, ServerState&) {
  if (!call.has("liveid")) return errorReply(code::kMissingParameter, "缺少参数：liveid");
  const auto hour = std::chrono::floor<std::chrono::hours>(fnd::Clock::now());
  fnd::Json info = fnd::Json::array();
  const std::string ids = call.param("liveid");
  std::size_t start = 0;
  for (std::size_t n = 0; start <= ids.size(); ++n) {
    const std::size_t comma = std::min(ids.find(',', start), ids.size());
    const std::string id = ids.substr(start, comma - start);
    start = comma + 1;
    if (id.empty()) continue;
    info.push_back({{"liveid", id},
                    {"title", kProgrammes[n % std::size(kProgrammes)]},
                    {"starttime", stamp(hour)},
                    {"endtime", stamp(hour + std::chrono::hours(1))},
                    {"duration", 3600},
                    {"state", 1},
                    {"isedit", 0},
                    {"isrecord", 1},
                    {"pid", id + "-" + std::to_string(n + 1)}});
  }
  return okReply({{"info", info}});
}

const HandlerRegistration kNowProgram{"/Internet", "program", "nowProgram", nowProgram};

}  // namespace
}  // namespace standin
