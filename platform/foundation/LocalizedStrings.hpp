#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Result.hpp"

namespace fnd {

using StringTable = std::map<std::string, std::string>;

// The bundle's localised texts. A table is the file "<table>.strings" at the bundle's top,
// lines of the form
//   /* comment */  "key" = "value";   // comment
// with the escapes \" \\ \n \t \r and \uXXXX inside the quotes. Tables load on first use and
// again when the bundle changes; a missing table has no entries, an unreadable one is reported
// once on standard error and has none either.
class LocalizedStrings {
 public:
  // The table used when none is named.
  static constexpr std::string_view kDefaultTable = "Localizable";

  // The text for `key` in `table`; without an entry, `value` when it is not empty, else the key.
  static std::string localizedString(const std::string& key, const std::string& value = "",
                                     const std::string& table = "");

  // Reads the text of a strings file; fails with the line of the first fault.
  static Result<StringTable> parse(std::string_view text);

  // Tests: forget the loaded tables.
  static void reset();
};

// The main bundle's text for `key` in the default table, the key itself without one.
inline std::string localizedString(const std::string& key) {
  return LocalizedStrings::localizedString(key);
}

}  // namespace fnd
