// The programme search (`ac=program`, `f=programSearch`): a made-up catalogue of films (category
// 3), series (5), documentaries (7) and the issues of a weekly variety show (9), filtered by
// any of `categoryId`, `type`, `area` and `year` that is sent (an empty value filters nothing),
// ordered by `orderby` ("createtime": newest first, "playcount": most played first; else
// catalogue order), and cut into the page
// `pno` of `psize` items (page 1 and 21 items when missing or not a positive number). The reply
// carries the page under `info` with the total of all matches and `areaCode` 0. A series
// carries its number of episodes (`seriescount`, `nowseriescount`). Each entry also carries
// `imgM7` (its poster, relative to the image base) and `himgM7` (a still as an absolute URL of
// this server).
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

constexpr int kSeriesCategory = 5;

struct Programme {
  std::string title;
  int category;
  std::string type;
  std::string area;
  std::string year;
  int playcount;
  int order;  // larger is newer
};

// The issues of a weekly variety show, enough for a keyword to find several pages.
std::vector<std::string> weeklyShow() {
  std::vector<std::string> names;
  for (int i = 1; i <= 45; ++i) names.push_back("欢乐周末 第" + std::to_string(i) + "期");
  return names;
}

const std::vector<Programme>& programmes() {
  static const std::vector<Programme> programmes = [] {
    std::vector<Programme> out;
    struct Group {
      int category;
      std::vector<std::string> names;
      std::vector<std::string> types;
    };
    const Group groups[] = {
        {3,
         {"雪国列车长", "星河旅人",     "午夜追踪",   "海边的夏天", "长街少年",       "沙漠骑手",
          "云上的家",   "最后一班渡轮", "北方来信",   "天台上的猫", "火线营救",       "笑到最后",
          "时间旅馆",   "深海之光",     "破晓行动",   "喜从天降",   "回到未来城",     "快递小哥的一天",
          "机器人管家", "风暴中心",     "逆风飞翔",   "老街茶馆",   "追光者",         "第七个月亮",
          "双城记忆",   "极速救援",     "开心农场主", "银河便利店", "迷雾山谷",       "远方的朋友",
          "城市猎人",   "一路向南",     "奇妙的邻居", "钢铁守望",   "月光小镇",       "无声的证人",
          "小镇喜事",   "量子迷宫",     "寻找黑天鹅", "热血教练",   "大侦探与小助手", "冰川之下",
          "重返地球",   "高原之上",     "最好的我们"},
         {"动作", "喜剧", "科幻", "爱情"}},
        {5,
         {"晨光列车",   "江南小馆",   "长安夜话", "白衣少年",   "家有儿女新篇", "大宅门后",
          "山城往事",   "追凶二十年", "海上灯火", "青春合租屋", "古道西风",     "暗夜档案",
          "春风十里",   "我们的小区", "锦绣山河", "迷城",       "归乡",         "小镇医生",
          "公司那些事", "风起长林",   "人间烟火", "破案专家",   "初心",         "大江大河新传"},
         {"都市", "古装", "悬疑"}},
        {7,
         {"大河之源", "山海之间", "寻味江南", "极地来信", "古城十二时辰", "森林里的四季", "海岛灯塔",
          "丝路行", "飞鸟的迁徙", "匠人匠心", "地下的河流", "星空观测站"},
         {"自然", "人文", "历史"}},
        {9, weeklyShow(), {"真人秀", "音乐", "脱口秀"}},
    };
    const char* const areas[] = {"内地", "港台", "海外"};
    const char* const years[] = {"2026", "2025", "2024"};
    int order = 0;
    for (const auto& g : groups)
      for (std::size_t i = 0; i < g.names.size(); ++i, ++order)
        out.push_back({g.names[i], g.category, g.types[i % g.types.size()], areas[(i / 2) % 3],
                       years[(i + 1) % 3], static_cast<int>((i * 7919 + 131) % 997) * 100, order});
    return out;
  }();
  return programmes;
}

std::string idOf(const Programme& p) {
  return "zs" + std::to_string(p.category) + "-" + std::to_string(p.order);
}

// A programme as the search's pages show it. A series says how many episodes are out.
fnd::Json itemOf(const Programme& p) {
  const std::string id = idOf(p);
  fnd::Json item = {{"title", p.title},
                    {"cover", "images/poster" + std::to_string(p.order % 6 + 1) + ".png"},
                    {"clickType", 0},
                    {"clickParam", id},
                    {"contentId", id},
                    {"categoryId", std::to_string(p.category)},
                    {"aspect", p.type + " / " + p.area + " / " + p.year},
                    {"description", p.title + "（" + p.year + "）"}};
  if (p.category == kSeriesCategory) {
    const int all = 12 + (p.order % 3) * 6;
    item["seriescount"] = all;
    item["nowseriescount"] = p.order % 2 ? all : all - 4;
  }
  return item;
}

// "createtime": newest first; "playcount": most played first; else catalogue order.
void sortBy(std::vector<const Programme*>& found, const std::string& orderby) {
  if (orderby == "createtime")
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order > b->order; });
  else if (orderby == "playcount")
    std::stable_sort(found.begin(), found.end(),
                     [](auto* a, auto* b) { return a->playcount > b->playcount; });
}

int positive(const std::string& text, int fallback) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

fnd::Json programSearch(const ServiceCall& call, ServerState& state) {
  if (call.has("contentid")) return programmeEpisodes(call, state);
  const auto matches = [&](const Programme& p) {
    const auto wanted = [&](const char* key, const std::string& value) {
      const std::string asked = call.param(key);
      return asked.empty() || asked == value;
    };
    return wanted("categoryId", std::to_string(p.category)) && wanted("type", p.type) &&
           wanted("area", p.area) && wanted("year", p.year);
  };
  std::vector<const Programme*> found;
  for (const auto& p : programmes())
    if (matches(p)) found.push_back(&p);
  sortBy(found, call.param("orderby"));

  const int page = positive(call.param("pno"), 1);
  const int size = std::min(positive(call.param("psize"), 21), 100);
  fnd::Json data = fnd::Json::array();
  const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(size);
  for (std::size_t i = first; i < found.size() && i < first + static_cast<std::size_t>(size); ++i) {
    fnd::Json item = itemOf(*found[i]);
    item["imgM7"] = item["cover"];
    item["himgM7"] = state.baseUrl() + "/images/still" + std::to_string(found[i]->order % 6 + 1) + ".png";
    data.push_back(std::move(item));
  }
  return okReply({{"info", {{"areaCode", 0}, {"total", found.size()}, {"data", data}}}});
}

const HandlerRegistration kProgramSearch{"/Internet", "program", "programSearch", programSearch};

}  // namespace

std::vector<fnd::Json> searchCatalogueItems(const std::string& orderby) {
  std::vector<const Programme*> all;
  for (const auto& p : programmes()) all.push_back(&p);
  sortBy(all, orderby);
  std::vector<fnd::Json> items;
  for (const auto* p : all) items.push_back(itemOf(*p));
  return items;
}

std::optional<fnd::Json> searchCatalogueItem(const std::string& contentId) {
  for (const auto& p : programmes())
    if (idOf(p) == contentId) return itemOf(p);
  return std::nullopt;
}

}  // namespace standin
