// The programmes of a day on each of a list of live channels (`ac=program`,
// `f=getLiveChannelPrograms`, `date` "yyyyMMdd", `liveids` the comma-joined channel ids): one
// `info` entry per id, in the order asked, with `liveid` and `programs`, the channel's made-up
// day (LiveDays.hpp), Beijing time.
#include <algorithm>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/LiveDays.hpp"

namespace standin {
namespace {

fnd::Json liveChannelPrograms(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"date", "liveids"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("missing ") + key);
  const std::string date = call.param("date");
  const auto midnight = livedays::midnightOf(date);
  if (!midnight) return errorReply(code::kMissingParameter, "bad date " + date);
  fnd::Json info = fnd::Json::array();
  const std::string ids = call.param("liveids");
  std::size_t start = 0;
  while (start <= ids.size()) {
    const std::size_t comma = std::min(ids.find(',', start), ids.size());
    const std::string id = ids.substr(start, comma - start);
    start = comma + 1;
    if (id.empty()) continue;
    info.push_back({{"liveid", id}, {"programs", livedays::dayOf(state, id, *midnight)}});
  }
  return okReply({{"info", info}});
}

const HandlerRegistration kLiveChannelPrograms{"/Internet", "program", "getLiveChannelPrograms",
                                               liveChannelPrograms};

}  // namespace
}  // namespace standin
