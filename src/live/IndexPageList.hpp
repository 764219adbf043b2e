#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The list under `data` of a page's entry: when the entry is a non-empty dictionary whose `data`
// is an array, `list` becomes one record per element that `make` turns into one (non-empty
// dictionaries), in order; otherwise `list` keeps what it had. Returns `list`.
template <class Record, class Make>
const std::vector<std::shared_ptr<Record>>& readDataList(const fnd::Json& entry, Make make,
                                                         std::vector<std::shared_ptr<Record>>& list) {
  if (!record::isDictionary(entry)) return list;
  const fnd::Json& data = record::at(entry, "data");
  if (!data.is_array()) return list;
  std::vector<std::shared_ptr<Record>> records;
  for (const auto& element : data)
    if (auto made = make(element)) records.push_back(std::move(made));
  list = std::move(records);
  return list;
}
