#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"

// Asks for a content-index page whose list a request model keeps: a reply that is a non-empty
// dictionary is handed to `read`, which parses it into the model and returns the model's list,
// and that list goes to `finish`; any other reply gives `finish` nothing. A failure goes to
// `failed` unchanged. `read` holds the model, so it stays alive until the answer is handed on.
template <class Items>
void requestIndexPageList(const std::string& path, std::function<const Items&(const fnd::Json& page)> read,
                          std::function<void(const std::optional<Items>&)> finish, DataFailedBlock failed) {
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path),
      [read = std::move(read), finish = std::move(finish)](const fnd::Json& reply) {
        if (!record::isDictionary(reply)) {
          if (finish) finish(std::nullopt);
          return;
        }
        const Items& items = read(reply);
        if (finish) finish(items);
      },
      std::move(failed));
}
