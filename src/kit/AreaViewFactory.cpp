/*
 * Answers how a section is laid out from one static JSON table, searched from the front by area
 * code. Three small builders give the entries their shapes, which keeps the code lists in the
 * table short. The public look-ups return their own JSON values, so a caller may change a result
 * without touching the table. The fallback relies on the table keeping its entry for code 16.
 */
#include "src/kit/AreaViewFactory.hpp"

#include <cstdio>

namespace {

constexpr const char* kRatio = "{498, 430}";

// A code that draws nothing of its own: the look-up sends it to code 16.
fnd::Json unlaid(long code) {
  return {{"areaCodenum", code}, {"areaCell", ""}};
}

// A fixed row (style 3) or a banner row (style 2): one row cell of the whole section's size.
fnd::Json row(long code, const char* cell, long style, const char* size) {
  return {{"areaCodenum", code}, {"areaCell", cell}, {"style", style}, {"cellsize", size}, {"size_ratio", kRatio}};
}

// A table (style 0) or grid (style 1) row repeating an inner cell `hcount` to a line.
fnd::Json repeated(long code, const char* cell, const char* subCell, long style, long hcount, const char* size,
                   const char* padding, bool ratio) {
  fnd::Json e{{"areaCodenum", code}, {"areaCell", cell}, {"areaSubCell", subCell},
              {"style", style},      {"hcount", hcount}, {"cellsize", size}};
  // A null padding leaves the key out altogether, so readers must expect it to be absent.
  if (padding) e["cellpadding"] = padding;
  if (ratio) e["size_ratio"] = kRatio;
  return e;
}

const fnd::Json& table() {
  // Built on the first call and constant afterwards, so the pointers that entryWithCode hands out
  // stay valid.
  static const fnd::Json map = [] {
    fnd::Json t = fnd::Json::array();
    for (long code : {1L, 61L, 83L}) t.push_back(row(code, "AreaKVView", 2, "{310, 140}"));
    t.push_back(row(2, "TouTiaoCell", 3, "{320, 80}"));
    for (long code : {3L, 5L, 6L, 8L, 84L, 98L}) t.push_back(row(code, "NewFourCell", 3, "{320, 241}"));
    for (long code : {4L, 88L}) t.push_back(row(code, "NewZhiBoCell", 3, "{320, 285}"));
    t.push_back(row(7, "NewSixCell", 3, "{320, 390}"));
    for (long code : {9L, 10L, 11L, 13L, 14L, 15L, 17L, 18L, 19L, 20L, 21L, 22L, 23L}) t.push_back(unlaid(code));
    t.push_back(repeated(12, "AreaGridViewCell", "ZEVO_Theater_GridView_Cell", 1, 3, "{99, 156}", "{6, 7}", true));
    t.push_back(repeated(16, "AreaTableViewCell", "ChannelCell", 0, 1, "{320, 86}", nullptr, true));
    t.push_back(repeated(63, "AreaTableViewCell", "ChannelCell", 0, 1, "{320, 86}", nullptr, false));
    t.push_back(repeated(64, "AreaGridViewCell", "ProjectDetailsCell", 1, 2, "{150, 150}", "{7.2, 5.9}", false));
    return t;
  }();
  return map;
}

const fnd::Json* entryWithCode(long code) {
  // The first match wins; a code listed twice would hide its later entry.
  for (const auto& e : table())
    if (e.value("areaCodenum", -1L) == code) return &e;
  return nullptr;
}

}  // namespace

fnd::Json AreaViewFactory::AreaCodeMap() {
  return table();
}

fnd::Json AreaViewFactory::findAreaDicByAreaCode(long areaCode) {
  const auto* e = entryWithCode(areaCode);
  // Code 9 has an entry with an empty areaCell and code 99 has none; both end up with the
  // ChannelCell entry of code 16.
  if (e && !e->value("areaCell", std::string()).empty()) return *e;
  return *entryWithCode(16);
}

std::optional<std::string> AreaViewFactory::findAreaNameByAreaCode(long areaCode) {
  const auto* entry = entryWithCode(areaCode);
  if (!entry) return std::nullopt;
  const auto it = entry->find("areaName");
  if (it == entry->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

ui::Size AreaViewFactory::sizeFromString(const std::string& text) {
  double w = 0, h = 0;
  // sscanf returns how many numbers it read: "{99, 156}" gives 2 and the size 99 by 156, an empty
  // text gives no 2 and so the zero size.
  if (std::sscanf(text.c_str(), " {%lf ,%lf }", &w, &h) != 2) return {};
  return {w, h};
}
