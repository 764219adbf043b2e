/*
 * Turns the dictionary of a category page into an area code and a list of tabs, and answers
 * lookups on those tabs. The factories check the dictionary and then leave the reading to
 * setupWithDictionary, which can also be called on an existing object.
 */
#include "src/home/MasterCategoryInfo.hpp"

#include "src/model/RecordValue.hpp"

std::shared_ptr<MasterCategoryTabItem> MasterCategoryTabItem::itemWithDictionary(
    const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto item = std::make_shared<MasterCategoryTabItem>();
  item->setupWithDictionary(dictionary);
  return item;
}

void MasterCategoryTabItem::setupWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return;
  name = record::string(dictionary, "name");
  path = record::string(dictionary, "path");
  type = record::integer(dictionary, "type");
  areaType = record::integer(dictionary, "areaType");
  imgType = record::integer(dictionary, "imgtype");
}

std::shared_ptr<MasterCategoryInfo> MasterCategoryInfo::infoWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto info = std::make_shared<MasterCategoryInfo>();
  info->setupWithDictionary(dictionary);
  return info;
}

void MasterCategoryInfo::setupWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return;
  areaCode = record::integer(dictionary, "areaCode");
  const fnd::Json& list = record::at(dictionary, "tabs");
  // Without a usable list the tabs held before stay as they are, though the area code has already
  // been replaced.
  if (!record::isArray(list)) return;
  std::vector<std::shared_ptr<MasterCategoryTabItem>> items;
  // Elements that give no item are left out, so the list holds no null pointers and the lookups
  // below need no check.
  for (const auto& element : list)
    if (auto item = MasterCategoryTabItem::itemWithDictionary(element)) items.push_back(std::move(item));
  tabs = std::move(items);
}

std::vector<std::string> MasterCategoryInfo::tabTitles() const {
  std::vector<std::string> titles;
  // A tab without a name gives an empty title, which keeps each title at its tab's index.
  if (tabs)
    for (const auto& tab : *tabs) titles.push_back(tab->name.value_or(""));
  return titles;
}

// A tab without a path matches nothing, not even an empty string. With the paths "a", "b", "b",
// looking for "b" gives 1.
long MasterCategoryInfo::indexOfPath(const std::string& path) const {
  if (!tabs) return -1;
  for (std::size_t i = 0; i < tabs->size(); ++i)
    if ((*tabs)[i]->path == path) return static_cast<long>(i);
  return -1;
}
