// The keyword search (`ac=program`, `f=keywordSearchPoint`): the programmes of the programme
// search's catalogue whose title contains `keyword` (every programme for an empty or missing
// one), ordered by `orderby` ("createtime", "playcount"; else catalogue order) and cut into
// the page `pno` of `psize` items. Page numbers count from 1; "0", a missing or a malformed
// `pno` is page 1; `psize` is 20 unless it is a positive number (at most 100). The reply's
// `info.data` holds each programme's `title`, `contentId`, `description` (its kind, area and
// year), `himgM7` (one of the generated stills) and `productId`; `info.total` counts every
// match.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

int positiveOr(const std::string& text, int fallback) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

// One of the generated stills, the same for a programme whatever the order.
std::string stillOf(const std::string& contentId) {
  unsigned sum = 0;
  for (unsigned char c : contentId) sum += c;
  return "images/still" + std::to_string(sum % 6 + 1) + ".png";
}

fnd::Json resultOf(const fnd::Json& item) {
  const std::string id = item.value("contentId", "");
  return {{"title", item.value("title", "")},
          {"contentId", id},
          {"description", item.value("aspect", "")},
          {"himgM7", stillOf(id)},
          {"productId", "0"}};
}

fnd::Json keywordSearchPoint(const ServiceCall& call, ServerState&) {
  const std::string keyword = call.param("keyword");
  std::vector<fnd::Json> found;
  for (const auto& item : searchCatalogueItems(call.param("orderby")))
    if (item.value("title", "").find(keyword) != std::string::npos) found.push_back(resultOf(item));
  const std::size_t page = static_cast<std::size_t>(positiveOr(call.param("pno"), 1));
  const std::size_t size = static_cast<std::size_t>(std::min(positiveOr(call.param("psize"), 20), 100));
  fnd::Json data = fnd::Json::array();
  for (std::size_t i = (page - 1) * size; i < found.size() && i < page * size; ++i) data.push_back(found[i]);
  return okReply({{"info", {{"total", found.size()}, {"data", data}}}});
}

const HandlerRegistration kKeywordSearch{"/Internet", "program", "keywordSearchPoint", keywordSearchPoint};

}  // namespace
}  // namespace standin
