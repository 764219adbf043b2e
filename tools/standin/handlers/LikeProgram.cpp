// The programmes like one programme (`ac=program` `f=likeProgram`): `psize` programmes of the
// catalogue (4 when it is not a positive number), those that follow the one asked for in
// catalogue order, starting again at the top, never the one asked for; from the top for an id
// that is empty or unknown. Each with its title, ids, description and landscape picture, under
// `info.data`.
#include <charconv>
#include <string>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

constexpr const char* kCatalogue = "program/details.json";
constexpr std::size_t kDefaultCount = 4;

std::size_t pageSize(const std::string& text) {
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? static_cast<std::size_t>(value)
                                                                              : kDefaultCount;
}

fnd::Json likeProgram(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"contentid", "productid"})
    if (!call.has(key)) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  auto catalogue = catalogue::all(state, kCatalogue);
  if (!catalogue) return errorReply(code::kNoContent, "节目不存在");
  std::vector<std::pair<std::string, const fnd::Json*>> programmes;
  for (const auto& [id, details] : catalogue->items()) programmes.emplace_back(id, &details);

  const std::string asked = call.param("contentid");
  std::size_t start = 0;
  for (std::size_t i = 0; i < programmes.size(); ++i)
    if (programmes[i].first == asked) start = i + 1;
  const std::size_t wanted = pageSize(call.param("psize"));
  fnd::Json data = fnd::Json::array();
  for (std::size_t step = 0; step < programmes.size() && data.size() < wanted; ++step) {
    const auto& [id, details] = programmes[(start + step) % programmes.size()];
    if (id == asked) continue;
    fnd::Json item = fnd::Json::object();
    for (const char* key : {"title", "contentId", "description", "productId", "himgM7"})
      if (details->contains(key)) item[key] = (*details)[key];
    data.push_back(std::move(item));
  }
  const auto total = data.size();
  return okReply({{"info", {{"data", std::move(data)}, {"total", total}}}});
}

const HandlerRegistration kLikeProgram{"/Internet", "program", "likeProgram", likeProgram};

}  // namespace
}  // namespace standin
