/*
 * Reads filter rows and their options from JSON and supplies a few built-in ones. A section's
 * setupWithDictionary makes an item per usable list element and then puts allItem in front, so
 * index 0 means no filtering in such a row. The rows are read back by index through itemAtIndex
 * and titlesForSection, which keep the order of data.
 */
#include "src/kit/ScreenSectionInfo.hpp"

#include <charconv>

namespace {

bool isDictionary(const fnd::Json& value) {
  return value.is_object() && !value.empty();
}

// The integer value of a key: a number, or a text that starts with one; 0 otherwise.
long integerValue(const fnd::Json& dictionary, const char* key) {
  if (auto n = fnd::json::integer(dictionary, key)) return static_cast<long>(*n);
  // The cast cuts a fraction toward zero.
  if (auto d = fnd::json::number(dictionary, key)) return static_cast<long>(*d);
  if (auto s = fnd::json::string(dictionary, key)) {
    // from_chars takes neither leading blanks nor a plus sign, so both are stepped over by hand: "
    // +12ab" gives 12.
    std::size_t i = s->find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0;
    if ((*s)[i] == '+') ++i;
    long value = 0;
    // Text without digits, or a number too big for long, leaves value at 0.
    std::from_chars(s->data() + i, s->data() + s->size(), value);
    return value;
  }
  return 0;
}

std::shared_ptr<ScreenItemInfo> builtIn(const char* title, const char* clickParam) {
  auto item = std::make_shared<ScreenItemInfo>();
  item->title = title;
  item->imgType = 2;
  item->clickType = 1;
  item->clickParam = clickParam;
  return item;
}

}  // namespace

void ScreenItemInfo::setupWithDictionary(const fnd::Json& dictionary) {
  if (!isDictionary(dictionary)) return;
  title = fnd::json::string(dictionary, "title");
  imgType = integerValue(dictionary, "imgtype");
  clickType = integerValue(dictionary, "clickType");
  clickParam = fnd::json::string(dictionary, "clickParam");
}

std::shared_ptr<ScreenItemInfo> ScreenItemInfo::allItem() {
  return builtIn("全部", "");
}
std::shared_ptr<ScreenItemInfo> ScreenItemInfo::createTimeOrderItem() {
  return builtIn("最新更新", "orderby=createtime");
}
std::shared_ptr<ScreenItemInfo> ScreenItemInfo::playCountOrderItem() {
  return builtIn("最热点击", "orderby=playcount");
}

void ScreenSectionInfo::setupWithDictionary(const fnd::Json& dictionary) {
  if (!isDictionary(dictionary)) return;
  categoryType = integerValue(dictionary, "categoryId");
  typeName = fnd::json::string(dictionary, "typeName");
  const fnd::Json* options = fnd::json::array(dictionary, "data");
  // Returning before the clear keeps the options already held when the list is absent or empty.
  if (!options || options->empty()) return;
  data.clear();
  for (const auto& element : *options) {
    if (!isDictionary(element)) continue;
    auto item = std::make_shared<ScreenItemInfo>();
    item->setupWithDictionary(element);
    data.push_back(std::move(item));
  }
  // Inserted last, so service options move up by one: two usable elements give three entries, the
  // first service option at index 1.
  data.insert(data.begin(), ScreenItemInfo::allItem());
}

// Index 0 here carries a non-empty clickParam, so this row adds to the query even at its default
// choice.
std::shared_ptr<ScreenSectionInfo> ScreenSectionInfo::orderBySection() {
  auto section = std::make_shared<ScreenSectionInfo>();
  section->typeName = "排序";
  section->data = {ScreenItemInfo::createTimeOrderItem(), ScreenItemInfo::playCountOrderItem()};
  return section;
}

std::shared_ptr<ScreenItemInfo> ScreenSectionInfo::itemAtIndex(long index) const {
  // The negative test must come before the cast to an unsigned index.
  if (index < 0 || index >= static_cast<long>(data.size())) return nullptr;
  return data[static_cast<std::size_t>(index)];
}

std::vector<std::string> ScreenSectionInfo::titlesForSection() const {
  std::vector<std::string> titles;
  titles.reserve(data.size());
  // An item without a title yields an empty string, so titles[i] still belongs to data[i].
  for (const auto& item : data) titles.push_back(item && item->title ? *item->title : std::string());
  return titles;
}
