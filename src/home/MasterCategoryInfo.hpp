#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

// One tab of a tabbed category page: its title and the request path of its page.
class MasterCategoryTabItem {
 public:
  // None unless given a non-empty dictionary.
  static std::shared_ptr<MasterCategoryTabItem> itemWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary);

  std::optional<std::string> name;
  std::optional<std::string> path;
  long type = 0;
  long areaType = 0;
  long imgType = 0;
};

// A category page: its area code and, for a tabbed page, its tabs (none when it has no
// usable tab).
class MasterCategoryInfo {
 public:
  static std::shared_ptr<MasterCategoryInfo> infoWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary);

  std::vector<std::string> tabTitles() const;
  // The first tab with exactly this path; -1 for none.
  long indexOfPath(const std::string& path) const;

  long areaCode = 0;
  std::optional<std::vector<std::shared_ptr<MasterCategoryTabItem>>> tabs;
};
