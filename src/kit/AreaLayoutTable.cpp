/*
 * Answers layout questions from a constant table searched by area code. Sizes are stored as text,
 * and sizeFromString turns them into numbers.
 */
#include "src/kit/AreaLayoutTable.hpp"

#include <cstdio>

namespace {

// Built on first use and kept until the program ends, so the pointers find returns stay valid.
const fnd::Json& entries() {
  static const fnd::Json table = fnd::Json::array({
      {{"areaCodenum", 12},
       {"areaCell", "AreaGridViewCell"},
       {"areaSubCell", "ZEVO_Theater_GridView_Cell"},
       {"style", 1},
       {"hcount", 3},
       {"cellsize", "{99,156}"},
       {"cellpadding", "{6,7}"},
       {"size_ratio", "{99,156}"}},
      {{"areaCodenum", 16},
       {"areaCell", "AreaTableViewCell"},
       {"areaSubCell", "ChannelCell"},
       {"style", 0},
       {"hcount", 1},
       {"cellsize", "{320,86}"},
       {"cellpadding", "{0,0}"},
       {"size_ratio", "{320,86}"}},
      {{"areaCodenum", 63},
       {"areaCell", "AreaTableViewCell"},
       {"areaSubCell", "ChannelCell"},
       {"style", 0},
       {"hcount", 1},
       {"cellsize", "{320,86}"},
       {"cellpadding", "{0,0}"},
       {"size_ratio", "{320,86}"}},
      {{"areaCodenum", 64},
       {"areaCell", "AreaGridViewCell"},
       {"areaSubCell", "ProjectDetailsCell"},
       {"style", 1},
       {"hcount", 2},
       {"cellsize", "{150,150}"},
       {"cellpadding", "{7.2,5.9}"},
       {"size_ratio", "{150,150}"}},
  });
  return table;
}

const fnd::Json* find(long code) {
  for (const auto& e : entries()) {
    const auto cell = e.value("areaCell", std::string());
    // An entry with an empty or missing row class is passed over as if its code were not listed.
    if (e.value("areaCodenum", -1L) == code && !cell.empty()) return &e;
  }
  return nullptr;
}

}  // namespace

fnd::Json AreaLayoutTable::findAreaDicByAreaCode(long areaCode) {
  if (const auto* e = find(areaCode)) return *e;
  // Dereferenced unchecked, so the table must keep an entry for 16 with a row class.
  return *find(16);
}

ui::Size AreaLayoutTable::sizeFromString(const std::string& text) {
  double w = 0, h = 0;
  // Both numbers must be read: "{320,86}" gives 320 by 86, while "{320}" yields one and so a zero
  // size.
  if (std::sscanf(text.c_str(), " {%lf ,%lf }", &w, &h) != 2) return {};
  return {w, h};
}
