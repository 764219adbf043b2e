// Content-index pages and sections: the JSON file under the data folder's "index" folder that
// the `path` parameter names, whatever the `f` and `type`. A text of the form "@now+90" or
// "@now-30" (minutes) anywhere in the page becomes that time of the stand-in's clock, on the
// five minutes before, as the service writes its times ("yyyy-MM-dd HH:mm:ss", Beijing time):
// live items on air, ended and coming stay so whenever the page is asked for. A text that
// begins with "/images/", "/media/" or "/activity/" becomes a URL of this server
// ("http://...").
#include <charconv>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/SafePath.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

constexpr std::string_view kNowMark = "@now";

void writeTimes(fnd::Json& node, fnd::TimePoint base) {
  if (node.is_object() || node.is_array()) {
    for (auto& child : node) writeTimes(child, base);
    return;
  }
  if (!node.is_string()) return;
  const std::string& text = node.get_ref<const std::string&>();
  if (!text.starts_with(kNowMark) || text.size() < kNowMark.size() + 2) return;
  const char* first = text.data() + kNowMark.size() + (text[kNowMark.size()] == '+' ? 1 : 0);
  long minutes = 0;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), minutes);
  if (ec != std::errc() || end != text.data() + text.size()) return;
  node =
      fnd::DateFormat::format(base + std::chrono::minutes(minutes), "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
}

fnd::Json contentIndex(const ServiceCall& call, ServerState& state) {
  std::string path = call.param("path");
  if (path.empty()) return errorReply(code::kMissingParameter, "缺少参数：path");
  auto file = resolveInside(state.dataDir() / "index", path);
  if (!file) return errorReply(code::kRefusedPath, "路径无效：" + path);
  auto bytes = fnd::readFile(*file);
  if (!bytes) return errorReply(code::kNoContent, "内容不存在：" + path);
  auto page = fnd::json::parse(*bytes);
  if (!page || !page->is_object())
    return errorReply(code::kHandlerFailed, "内容格式错误：" + path);
  const auto now = std::chrono::time_point_cast<std::chrono::minutes>(fnd::Clock::now());
  writeTimes(*page, now - std::chrono::minutes(now.time_since_epoch().count() % 5));
  catalogue::withServerUrls(*page, state.baseUrl());
  return okReply(std::move(*page));
}

const HandlerRegistration kContentIndex{"/Internet", "index", "*", contentIndex};

}  // namespace
}  // namespace standin
