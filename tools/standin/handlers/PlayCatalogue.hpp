#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"

// The made-up programmes and channels that the play and programme functions answer from:
// JSON files under the data folder ("play/ondemand.json", "program/details.json", ...), each
// one object keyed by content or live id. Stream and picture paths in them ("/media/...",
// "/images/...") are answered as URLs of this server.
//
// Every item that a page of the content index or the programme search shows can be played:
// an id the files do not list is answered with made-up play information, details and
// episodes drawn from the item as its page shows it (its title, cover and, where the page
// gives one, its number of episodes).
namespace standin::catalogue {

// The whole data file `file` (an object keyed by id, in the file's order), with its paths made
// URLs; none when the file is missing or is not an object.
std::optional<fnd::Json> all(ServerState& state, const std::string& file);
// The entry under `key` of the data file `file`, with its paths made URLs; none when the file
// or the key is missing.
std::optional<fnd::Json> entry(ServerState& state, const std::string& file, const std::string& key);

// Turns every text of the value that begins with "/media/", "/images/" or "/activity/" (the
// activity web pages) into a URL of this server.
void withServerUrls(fnd::Json& value, const std::string& base);

// The item a served page shows under this id: `field` is "contentId" or "liveId". The pages
// are every file under the data folder's "index" folder and the programme search's catalogue.
std::optional<fnd::Json> servedItem(ServerState& state, const std::string& field, const std::string& id);

// Play information (`info` of a play function) of an on-demand programme or one of its
// episodes ("zv1001e03"), of a live channel, and of a programme of a channel's schedule.
std::optional<fnd::Json> onDemandInfo(ServerState& state, const std::string& contentId);
std::optional<fnd::Json> liveInfo(ServerState& state, const std::string& liveId);
std::optional<fnd::Json> scheduleInfo(ServerState& state, const std::string& liveId, const std::string& pid);
// A programme's details (every attribute it has) and its episodes, newest first (empty for a
// programme without episodes).
std::optional<fnd::Json> details(ServerState& state, const std::string& contentId);
fnd::Json episodes(ServerState& state, const std::string& contentId);

// The reply of a play function: the information as `info`, or the service's "no such
// programme" refusal.
fnd::Json playInfoReply(std::optional<fnd::Json> info);

}  // namespace standin::catalogue

namespace standin {
struct ServiceCall;
// A programme's episodes: the answer to a programme search that names a `contentid`.
fnd::Json programmeEpisodes(const ServiceCall& call, ServerState& state);
// The item of the programme search's catalogue with this content id ("zs3-0"), as its pages
// show it.
std::optional<fnd::Json> searchCatalogueItem(const std::string& contentId);
// Every item of the programme search's catalogue as its pages show it, ordered as `orderby`
// names ("createtime" newest first, "playcount" most played first; else catalogue order).
std::vector<fnd::Json> searchCatalogueItems(const std::string& orderby);
}  // namespace standin
