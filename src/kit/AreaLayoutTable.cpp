#include "src/kit/AreaLayoutTable.hpp"

#include <cstdio>

namespace {

const fnd::Json& entries() {
  const auto entry = [](long code, const char* cell, const char* subCell, long style, long hcount,
                        const char* size, const char* padding) {
    return fnd::Json{{"areaCodenum", code},    {"areaCell", cell},  {"areaSubCell", subCell},
                     {"style", style},         {"hcount", hcount},  {"cellsize", size},
                     {"cellpadding", padding}, {"size_ratio", size}};
  };
  static const fnd::Json table = fnd::Json::array({
      entry(12, "AreaGridViewCell", "ZEVO_Theater_GridView_Cell", 1, 3, "{99,156}", "{6,7}"),
      entry(16, "AreaTableViewCell", "ChannelCell", 0, 1, "{320,86}", "{0,0}"),
      entry(63, "AreaTableViewCell", "ChannelCell", 0, 1, "{320,86}", "{0,0}"),
      entry(64, "AreaGridViewCell", "ProjectDetailsCell", 1, 2, "{150,150}", "{7.2,5.9}"),
  });
  return table;
}

const fnd::Json* find(long code) {
  for (const auto& e : entries()) {
    const auto cell = e.value("areaCell", std::string());
    if (e.value("areaCodenum", -1L) == code && !cell.empty()) return &e;
  }
  return nullptr;
}

}  // namespace

fnd::Json AreaLayoutTable::findAreaDicByAreaCode(long areaCode) {
  if (const auto* e = find(areaCode)) return *e;
  return *find(16);
}

ui::Size AreaLayoutTable::sizeFromString(const std::string& text) {
  double w = 0, h = 0;
  if (std::sscanf(text.c_str(), " {%lf ,%lf }", &w, &h) != 2) return {};
  return {w, h};
}
