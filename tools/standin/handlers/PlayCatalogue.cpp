/*
 * Answers for an id in two steps: an entry listed in a data file wins, and only without one is a
 * reply built from the item that an index page or the search catalogue shows. The builders write
 * plain server paths, and withUrls turns them into URLs as the last step before the reply is
 * handed out. Nothing is kept between calls: the files are read again each time, so an edited file
 * shows in the next answer. An empty optional means that no such programme is known, and
 * playInfoReply turns it into the refusal.
 */
#include "tools/standin/handlers/PlayCatalogue.hpp"

#include <charconv>
#include <filesystem>

#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/SafePath.hpp"

namespace standin::catalogue {
namespace {

constexpr const char* kNoProgrammeText = "节目不存在";

// rfind with position 0 tests the beginning only. The leading slash counts: "images/poster1.png"
// is no server path until picture() has put the slash before it.
bool isServerPath(const std::string& text) {
  return text.rfind("/media/", 0) == 0 || text.rfind("/images/", 0) == 0 || text.rfind("/activity/", 0) == 0;
}

}  // namespace

void withServerUrls(fnd::Json& value, const std::string& base) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // The sum is a new string, finished before the assignment replaces the one that `text` refers
    // to.
    if (isServerPath(text)) value = base + text;
  } else if (value.is_structured()) {
    // Walks the elements of an array and the values of an object; the keys of an object stay as
    // they are.
    for (auto& element : value) withServerUrls(element, base);
  }
}

namespace {

// A missing file, one that does not parse and one whose top level is not an object all give none,
// so callers can look up keys without further checks.
std::optional<fnd::Json> readObject(const std::filesystem::path& path) {
  auto bytes = fnd::readFile(path);
  if (!bytes) return std::nullopt;
  auto all = fnd::json::parse(*bytes);
  if (!all || !all->is_object()) return std::nullopt;
  return std::move(*all);
}

// Searches depth first and tests a node before its children, so an outer object with the id wins
// over one nested in it. The result points into `node` and lives no longer than the document
// searched.
const fnd::Json* findItem(const fnd::Json& node, const std::string& field, const std::string& id) {
  if (node.is_object()) {
    auto it = node.find(field);
    if (it != node.end() && it->is_string() && it->get_ref<const std::string&>() == id) return &node;
  }
  if (node.is_structured())
    for (const auto& child : node)
      if (const fnd::Json* found = findItem(child, field, id)) return found;
  return nullptr;
}

// An empty text counts as missing, as does a value of another type: a `cover` of "" gives the
// fallback.
std::string text(const fnd::Json& item, const char* key, const std::string& fallback = {}) {
  auto it = item.find(key);
  return it != item.end() && it->is_string() && !it->get_ref<const std::string&>().empty()
             ? it->get<std::string>()
             : fallback;
}

// Pages write counts as numbers or as texts. A text must be a number to its last character: "12"
// gives 12, while "12集", or a number too large for an int, gives 0.
int number(const fnd::Json& item, const char* key) {
  auto it = item.find(key);
  if (it == item.end()) return 0;
  if (it->is_number_integer()) return it->get<int>();
  if (!it->is_string()) return 0;
  const auto& s = it->get_ref<const std::string&>();
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

// A page's picture ("images/poster1.png") as a path of this server.
std::string picture(const fnd::Json& item, const char* key, const std::string& fallback) {
  // front() needs a text that is not empty, so `fallback` must not be empty either. The slash put
  // before "images/poster1.png" is what makes isServerPath recognise it later.
  std::string path = text(item, key, fallback);
  return path.front() == '/' ? path : "/" + path;
}

// How many episodes the page says a programme has so far.
int episodeCount(const fnd::Json& item) {
  // The episodes already out come before the planned total: with `nowseriescount` 14 and
  // `seriescount` 18 the programme has 14. 0 means that it has no episodes.
  int now = number(item, "nowseriescount");
  return now > 0 ? now : number(item, "seriescount");
}

fnd::Json stream(const std::string& vid, const std::string& url, const char* quality, int qualityId,
                 int length) {
  return {{"length", length}, {"playUrl", url}, {"quality", quality}, {"qualityid", qualityId}, {"vid", vid}};
}

// Three qualities over two files: "-hd" and "-fhd" both play long.mp4 and differ in `vid` and
// quality.
fnd::Json onDemandStreams(const std::string& id) {
  return fnd::Json::array({stream(id + "-sd", "/media/short.mp4", "标清", 2, 30),
                           stream(id + "-hd", "/media/long.mp4", "高清", 8, 30),
                           stream(id + "-fhd", "/media/long.mp4", "超清", 16, 30)});
}

// The stream paths in it are not URLs yet; the callers pass the result through withUrls.
fnd::Json madeUpPlayInfo(const std::string& id, const std::string& title, const std::string& tags) {
  return {{"title", title},   {"productid", ""},    {"addtime", "2025-06-01 20:00:00"},
          {"tags", tags},     {"length", "30"},     {"playLimit", false},
          {"channelid", ""},  {"videos", onDemandStreams(id)}};
}

// "zv1001e03" is episode 3 of "zv1001".
std::optional<std::pair<std::string, int>> episodeOf(const std::string& id) {
  // Takes the last "e" and exactly two digits after it. In "zs5-46e14" the "e" is at 6 and the
  // size is 9, which gives "zs5-46" and 14. "e3", "e003" and "e00" are no episodes.
  auto at = id.rfind('e');
  if (at == std::string::npos || at == 0 || at + 3 != id.size()) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(id.data() + at + 1, id.data() + id.size(), n);
  if (ec != std::errc() || end != id.data() + id.size() || n < 1) return std::nullopt;
  return std::make_pair(id.substr(0, at), n);
}

// Pads to two digits, so for 1 to 99 the id is one that episodeOf takes apart again: 3 gives
// "e03".
std::string episodeId(const std::string& programme, int n) {
  return programme + "e" + (n < 10 ? "0" : "") + std::to_string(n);
}

std::string episodeTitle(const std::string& title, int n) {
  return title + " 第" + std::to_string(n) + "集";
}

std::optional<fnd::Json> withUrls(ServerState& state, std::optional<fnd::Json> value) {
  if (value) withServerUrls(*value, state.baseUrl());
  return value;
}

}  // namespace

std::optional<fnd::Json> all(ServerState& state, const std::string& file) {
  // `file` is relative to the data folder; when resolveInside gives no path, the answer is the
  // same as for a missing file.
  auto path = resolveInside(state.dataDir(), file);
  if (!path) return std::nullopt;
  auto whole = readObject(*path);
  if (!whole) return std::nullopt;
  return withUrls(state, std::move(*whole));
}

std::optional<fnd::Json> entry(ServerState& state, const std::string& file, const std::string& key) {
  auto whole = all(state, file);
  if (!whole) return std::nullopt;
  auto it = whole->find(key);
  if (it == whole->end()) return std::nullopt;
  // Copied out, since `whole` ends with this function. A key whose value is null still counts as
  // listed.
  return *it;
}

std::optional<fnd::Json> servedItem(ServerState& state, const std::string& field, const std::string& id) {
  // Without this, an item whose field holds an empty text would match an empty id.
  if (id.empty()) return std::nullopt;
  // Only content ids are looked up in the search catalogue, whose items carry no `liveId`. Items
  // from here and from the pages are returned with their paths unchanged.
  if (field == "contentId")
    if (auto item = searchCatalogueItem(id)) return item;
  // With an error code the walk does not throw when the index folder is missing or cannot be read:
  // the loop ends and the id counts as unknown. The order of the files is up to the file system,
  // so which page's item is found is not fixed when several show the same id.
  std::error_code error;
  const auto pages = state.dataDir() / "index";
  for (auto it = std::filesystem::recursive_directory_iterator(pages, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    auto page = readObject(it->path());
    // A page that cannot be read as an object is passed over, so one broken file does not hide the
    // items of the others.
    if (!page) continue;
    if (const fnd::Json* item = findItem(*page, field, id)) return *item;
  }
  return std::nullopt;
}

std::optional<fnd::Json> onDemandInfo(ServerState& state, const std::string& contentId) {
  if (auto listed = entry(state, "play/ondemand.json", contentId)) return listed;
  // The whole id is tried before it is split, so an item whose own id happens to end like an
  // episode is found as itself.
  if (auto item = servedItem(state, "contentId", contentId))
    return withUrls(state, madeUpPlayInfo(contentId, text(*item, "title", contentId), text(*item, "aspect")));
  auto episode = episodeOf(contentId);
  if (!episode) return std::nullopt;
  auto item = servedItem(state, "contentId", episode->first);
  // Only episodes already out can be played: a series "zs5-46" with 14 of them answers for
  // "zs5-46e14" and gives none for "zs5-46e15".
  if (!item || episode->second > episodeCount(*item)) return std::nullopt;
  return withUrls(state, madeUpPlayInfo(contentId, episodeTitle(text(*item, "title"), episode->second),
                                        text(*item, "aspect")));
}

// Both qualities play the same live list, and their length is 0 because a live stream has no end
// to count to.
std::optional<fnd::Json> liveInfo(ServerState& state, const std::string& liveId) {
  if (auto listed = entry(state, "play/live.json", liveId)) return listed;
  auto item = servedItem(state, "liveId", liveId);
  if (!item) return std::nullopt;
  const std::string live = "/media/live/index.m3u8";
  return withUrls(state, fnd::Json{{"title", text(*item, "title", liveId)},
                                   {"channelid", liveId},
                                   {"tags", "直播"},
                                   {"playLimit", nullptr},
                                   {"videos", fnd::Json::array({stream(liveId + "-sd", live, "标清", 2, 0),
                                                                stream(liveId + "-hd", live, "高清", 8, 0)})}});
}

std::optional<fnd::Json> scheduleInfo(ServerState& state, const std::string& liveId, const std::string& pid) {
  // A listed channel that lacks this `pid` does not end the search; the naming rule below still
  // gets its turn.
  if (auto channel = entry(state, "play/schedule.json", liveId); channel && channel->is_object()) {
    auto it = channel->find(pid);
    if (it != channel->end()) return *it;
  }
  // A served channel's programmes are named after it ("lv101-1", "lv101p02"): each was
  // recorded and plays back.
  if (pid.size() <= liveId.size() || pid.rfind(liveId, 0) != 0) return std::nullopt;
  // Shows that the channel exists, listed or served, and gives the title: a channel titled "A"
  // makes "A 回看". Its live streams are not used.
  auto channel = liveInfo(state, liveId);
  if (!channel) return std::nullopt;
  return withUrls(state, fnd::Json{{"title", text(*channel, "title", liveId) + " 回看"},
                                   {"channelid", liveId},
                                   {"addtime", "2025-06-01 20:00:00"},
                                   {"tags", "回看"},
                                   {"length", "30"},
                                   {"playLimit", 0},
                                   {"videos", fnd::Json::array({stream(pid + "-sd", "/media/long.mp4", "标清", 2, 30),
                                                                stream(pid + "-src", "/media/long.mp4", "原画", 4096, 30)})}});
}

std::optional<fnd::Json> details(ServerState& state, const std::string& contentId) {
  if (auto listed = entry(state, "program/details.json", contentId)) return listed;
  auto item = servedItem(state, "contentId", contentId);
  if (!item) return std::nullopt;
  const std::string title = text(*item, "title", contentId);
  // One count feeds both fields: with 0, `ismulti` is 0 as well, and episodes() gives an empty
  // list for the same item.
  const int count = episodeCount(*item);
  // `playcount` is drawn from the length of the id, so it stays the same from call to call: the 6
  // characters of "zs5-46" give 100 + 6 * 37 = 322.
  return withUrls(state, fnd::Json{{"contentId", contentId},
                                   {"productId", ""},
                                   {"title", title},
                                   {"categoryName", text(*item, "aspect", "节目")},
                                   {"seriescount", count},
                                   {"playcount", 100 + static_cast<int>(contentId.size()) * 37},
                                   {"releasyear", "2025"},
                                   {"description", text(*item, "description", title)},
                                   {"contenttype", 1},
                                   {"length", 30},
                                   {"originalcountry", "中国"},
                                   {"averageScoreValue", "8.0"},
                                   {"ismulti", count > 0 ? 1 : 0},
                                   {"clickparam", contentId},
                                   {"imgM7", picture(*item, "cover", "images/poster1.png")},
                                   {"himgM7", picture(*item, "himgM7", "images/banner1.png")}});
}

fnd::Json episodes(ServerState& state, const std::string& contentId) {
  if (auto listed = entry(state, "program/episodes.json", contentId); listed && listed->is_array())
    return std::move(*listed);
  fnd::Json data = fnd::Json::array();
  // Asked before the pages, so a programme with listed details but no listed episodes does not get
  // made-up ones because a page shows it too.
  if (entry(state, "program/details.json", contentId)) return data;  // listed, without episodes
  auto item = servedItem(state, "contentId", contentId);
  if (!item) return data;
  const std::string title = text(*item, "title", contentId);
  // Counting down puts the newest episode first; with a count of 0 the loop does not run and the
  // list stays empty.
  for (int n = episodeCount(*item); n >= 1; --n)
    data.push_back({{"title", episodeTitle(title, n)},
                    {"seriesId", n},
                    {"contentId", episodeId(contentId, n)},
                    {"productId", ""}});
  return data;
}

fnd::Json playInfoReply(std::optional<fnd::Json> info) {
  if (!info) return errorReply(code::kNoContent, kNoProgrammeText);
  return okReply({{"info", std::move(*info)}});
}

}  // namespace standin::catalogue
