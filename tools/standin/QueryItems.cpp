/*
 * Splits a raw query or form body into items and decodes each one. Splitting comes before
 * decoding, so an encoded "&" or "=" stays part of its key or value.
 */
#include "tools/standin/QueryItems.hpp"

namespace standin {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie within the text, so a "%" at the end or with one character after it is
    // copied as it is.
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]);
      int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        // Skips the two digits, and the loop's own step skips the "%": "%41" becomes the single
        // byte 65.
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::vector<QueryItem> parseQuery(std::string_view raw, bool plusIsSpace) {
  std::vector<QueryItem> items;
  if (raw.empty()) return items;
  std::size_t start = 0;
  while (true) {
    std::size_t end = raw.find('&', start);
    std::string_view piece = raw.substr(start, end == std::string_view::npos ? raw.npos : end - start);
    QueryItem item;
    // Only the first "=" divides: "a=b=c" has the key "a" and the value "b=c".
    std::size_t eq = piece.find('=');
    item.key = percentDecode(piece.substr(0, eq), plusIsSpace);
    if (eq != std::string_view::npos) {
      item.value = percentDecode(piece.substr(eq + 1), plusIsSpace);
      item.text = item.key + "=" + item.value;
    } else {
      item.text = item.key;
    }
    items.push_back(std::move(item));
    if (end == std::string_view::npos) break;
    // After a final "&" this equals the input's length, and the next turn adds an empty item:
    // "a=1&" gives two.
    start = end + 1;
  }
  return items;
}

}  // namespace standin
