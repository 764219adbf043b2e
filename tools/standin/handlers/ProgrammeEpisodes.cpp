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
  if (!call.has("contentid")) return errorReply(code::kMissingParameter, "missing contentid");
  auto episodes = catalogue::entry(state, "program/episodes.json", call.param("contentid"));
  fnd::Json data = episodes && episodes->is_array() ? std::move(*episodes) : fnd::Json::array();
  const auto total = data.size();
  return okReply({{"info", {{"data", std::move(data)}, {"total", total}}}});
}

}  // namespace standin
