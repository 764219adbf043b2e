#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"

// The made-up programmes and channels that the play and programme functions answer from:
// JSON files under the data folder ("play/ondemand.json", "program/details.json", ...), each
// one object keyed by content or live id. Stream and picture paths in them ("/media/...",
// "/images/...") are answered as URLs of this server.
namespace standin::catalogue {

// The whole data file `file` (an object keyed by id, in the file's order), with its paths made
// URLs; none when the file is missing or is not an object.
std::optional<fnd::Json> all(ServerState& state, const std::string& file);
// The entry under `key` of the data file `file`, with its paths made URLs; none when the file
// or the key is missing.
std::optional<fnd::Json> entry(ServerState& state, const std::string& file, const std::string& key);

// The reply of a play function: the entry as `info`, or "no content" for an unknown id.
fnd::Json playInfoReply(ServerState& state, const std::string& file, const std::string& id);

}  // namespace standin::catalogue

namespace standin {
struct ServiceCall;
// A programme's episodes: the answer to a programme search that names a `contentid`.
fnd::Json programmeEpisodes(const ServiceCall& call, ServerState& state);
}  // namespace standin
