// A programme's episodes (`ac=program` `f=programSearch` with a `contentid`; the search handler
// hands such calls here): `info.data`, one entry per episode with its title, episode number and
// ids, in the service's own order (newest first, not strictly sorted), and `info.total`. A
// programme without episodes answers an empty list.
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {

fnd::Json programmeEpisodes(const ServiceCall& call, ServerState& state) {
  if (!call.has("contentid")) return errorReply(code::kMissingParameter, "缺少参数：contentid");
  fnd::Json data = catalogue::episodes(state, call.param("contentid"));
  const auto total = data.size();
  return okReply({{"info", {{"data", std::move(data)}, {"total", total}}}});
}

}  // namespace standin
