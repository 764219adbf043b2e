#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"

// What the favourites and history models share: every call is a GET of the service's "action"
// group through the data centre.
namespace library_request {

// "<ZEVO4G>/Internet?ac=action&", with the interface base read now.
std::string actionBase();
// Sends one call of the "action" group.
void send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed);
// Sends the call under each content type "1", "2" and "3", queued together and so answered in
// that order. Once all three have answered, `finished` runs when all three succeeded, or else
// `failed` once, with the first error. An answer the data centre turns into a notification
// reaches neither block, and then neither runs.
void sendForEveryContentType(fnd::Json params, std::function<void()> finished, DataFailedBlock failed);
// The content type under which the service keeps a play type: 0 (a live channel) "3",
// 2 (a live programme) "2", anything else "1".
std::string contentTypeOfPlayType(long playType);
// A reply value as text: a text as it stands, a number in its decimal form; none otherwise.
std::optional<std::string> text(const fnd::Json& dictionary, const char* key);

}  // namespace library_request
