// Content-index pages and sections: the JSON file under the data folder's "index" folder that
// the `path` parameter names, whatever the `f` and `type`.
#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/SafePath.hpp"

namespace standin {
namespace {

fnd::Json contentIndex(const ServiceCall& call, ServerState& state) {
  std::string path = call.param("path");
  if (path.empty()) return errorReply(code::kMissingParameter, "missing path");
  auto file = resolveInside(state.dataDir() / "index", path);
  if (!file) return errorReply(code::kRefusedPath, "path refused: " + path);
  auto bytes = fnd::readFile(*file);
  if (!bytes) return errorReply(code::kNoContent, "no content at " + path);
  auto page = fnd::json::parse(*bytes);
  if (!page || !page->is_object())
    return errorReply(code::kHandlerFailed, "content at " + path + " is not a JSON object");
  return okReply(std::move(*page));
}

const HandlerRegistration kContentIndex{"/Internet", "index", "*", contentIndex};

}  // namespace
}  // namespace standin
