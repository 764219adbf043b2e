#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

// One option of a filter row: its title and its piece of query text ("key=value").
class ScreenItemInfo {
 public:
  // Set up from a dictionary with at least one key; anything else changes nothing.
  void setupWithDictionary(const fnd::Json& dictionary);

  static std::shared_ptr<ScreenItemInfo> allItem();
  static std::shared_ptr<ScreenItemInfo> createTimeOrderItem();
  static std::shared_ptr<ScreenItemInfo> playCountOrderItem();

  std::optional<std::string> title;
  long imgType = 0;
  long clickType = 0;
  std::optional<std::string> clickParam;
};

// One filter row: its label, its options ("全部" first when they came from the service) and
// the option chosen in the filter menu.
class ScreenSectionInfo {
 public:
  // The options are built only from a non-empty list; "全部" then goes first.
  void setupWithDictionary(const fnd::Json& dictionary);
  // The fixed ordering row: newest and most played, without "全部".
  static std::shared_ptr<ScreenSectionInfo> orderBySection();

  // The option at `index`; none outside the options.
  std::shared_ptr<ScreenItemInfo> itemAtIndex(long index) const;
  std::vector<std::string> titlesForSection() const;

  long categoryType = 0;
  std::optional<std::string> typeName;
  std::vector<std::shared_ptr<ScreenItemInfo>> data;
  int selectedIndex = 0;
};
