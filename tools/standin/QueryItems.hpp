#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// One "key=value" item of a query or form body, percent-decoded. `text` is the decoded item as
// a whole (the key, "=" and the value, or only the key when the item has no "="): the form a
// signature is computed over.
struct QueryItem {
  std::string key;
  std::string value;
  std::string text;
};

// Percent-decoding; a "%" not followed by two hexadecimal digits stays as it is. In a form
// body "+" stands for a space; in a URL's query it is itself.
std::string percentDecode(std::string_view text, bool plusIsSpace);

// Splits at every "&", keeping empty items in their place (they are part of what was signed).
// An empty input has no items.
std::vector<QueryItem> parseQuery(std::string_view raw, bool plusIsSpace);

}  // namespace standin
