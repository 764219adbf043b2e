#include "tools/standin/handlers/PlayCatalogue.hpp"

#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/SafePath.hpp"

namespace standin::catalogue {
namespace {

bool isServerPath(const std::string& text) {
  return text.rfind("/media/", 0) == 0 || text.rfind("/images/", 0) == 0;
}

void withServerUrls(fnd::Json& value, const std::string& base) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (isServerPath(text)) value = base + text;
  } else if (value.is_structured()) {
    for (auto& element : value) withServerUrls(element, base);
  }
}

}  // namespace

std::optional<fnd::Json> all(ServerState& state, const std::string& file) {
  auto path = resolveInside(state.dataDir(), file);
  if (!path) return std::nullopt;
  auto bytes = fnd::readFile(*path);
  if (!bytes) return std::nullopt;
  auto whole = fnd::json::parse(*bytes);
  if (!whole || !whole->is_object()) return std::nullopt;
  withServerUrls(*whole, state.baseUrl());
  return std::move(*whole);
}

std::optional<fnd::Json> entry(ServerState& state, const std::string& file, const std::string& key) {
  auto whole = all(state, file);
  if (!whole) return std::nullopt;
  auto it = whole->find(key);
  if (it == whole->end()) return std::nullopt;
  return *it;
}

fnd::Json playInfoReply(ServerState& state, const std::string& file, const std::string& id) {
  auto info = entry(state, file, id);
  if (!info) return errorReply(code::kNoContent, "no content for " + id);
  return okReply({{"info", std::move(*info)}});
}

}  // namespace standin::catalogue
