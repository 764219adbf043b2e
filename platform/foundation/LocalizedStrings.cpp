/*
 * Reads tables of key and value texts from bundled files and answers look-ups from a cache shared
 * by the whole process. A look-up takes the mutex, empties the cache if the bundle's generation
 * has moved, then loads the table on first use and keeps it, even when it came out empty. The
 * parser gives up at the first fault, so a table is either read whole or not used.
 */
#include "platform/foundation/LocalizedStrings.hpp"

#include <iostream>
#include <mutex>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"

namespace fnd {
namespace {

// One forward pass over the text, in which only `at_` moves. The helpers return false at a fault
// and leave `at_` where they stopped, which is the place fault() counts lines to. The text is
// viewed, not copied, so it must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Result<StringTable> table() {
    StringTable out;
    for (;;) {
      // Blanks go first so that a closing newline or comment still ends the table normally; an
      // empty text gives an empty table.
      if (!skipBlank()) return fault();
      if (at_ == text_.size()) return out;
      std::string key, value;
      if (!quoted(key)) return fault();
      if (!skipBlank() || !take('=') || !skipBlank() || !quoted(value) || !skipBlank() || !take(';'))
        return fault();
      // A key that appears twice keeps its later value.
      out[std::move(key)] = std::move(value);
    }
  }

 private:
  Error fault() const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) line += text_[i] == '\n';
    return failure(1, "not a strings table (line " + std::to_string(line) + ")");
  }

  bool take(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Skips white space and comments; false for a comment that never ends.
  bool skipBlank() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at_;
      } else if (text_.substr(at_, 2) == "//") {
        auto end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
      } else if (text_.substr(at_, 2) == "/*") {
        auto end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return false;
        at_ = end + 2;
      } else if (at_ == 0 && text_.substr(0, 3) == "\xEF\xBB\xBF") {
        at_ = 3;  // a byte-order mark
      } else {
        break;
      }
    }
    return true;
  }

  // Writes a code point as one to four bytes, with six bits in each continuation byte. U+20AC
  // takes the three-byte branch and gives E2 82 AC.
  static void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Takes exactly four digits in either case; a fifth stays in the text. For 00e9 the value grows
  // as 0, 0, 0xE, 0xE9.
  bool hex4(unsigned& cp) {
    if (at_ + 4 > text_.size()) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[at_++];
      unsigned d = c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : 16;
      if (d == 16) return false;
      cp = cp << 4 | d;
    }
    return true;
  }

  // Appends the decoded text to `out`, which may hold a part of it on failure; table() then drops
  // both strings. A raw line break inside the quotes counts as text.
  bool quoted(std::string& out) {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      char e = text_[at_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'u':
        case 'U': {
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          // A surrogate pair stands for one character beyond the first plane.
          if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            unsigned low = 0;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xD800 && cp < 0xE000) {
            // Half a pair on its own has no valid UTF-8 form.
            return false;
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          out += e;
          break;  // \" \\ \' and the like stand for themselves
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// `mutex` guards the other two fields; `generation` is that of the bundle the tables were loaded
// from.
struct Tables {
  std::mutex mutex;
  std::uint64_t generation = 0;
  std::map<std::string, StringTable> loaded;
};

Tables& tables() {
  static Tables t;
  return t;
}

// Runs with the cache's mutex held, so it must not call localizedString() or reset(). The empty
// table it gives for a bad file is cached too, which keeps the report from repeating at each
// look-up.
StringTable load(const std::string& table) {
  fs::path file = AppHome::bundleResource(table + ".strings");
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  auto text = readFile(file);
  if (!text) {
    std::cerr << "zevo: cannot read " << file << ": " << text.error().message << "\n";
    return {};
  }
  auto parsed = LocalizedStrings::parse(*text);
  if (!parsed) {
    std::cerr << "zevo: " << file << ": " << parsed.error().message << "\n";
    return {};
  }
  return std::move(*parsed);
}

}  // namespace

Result<StringTable> LocalizedStrings::parse(std::string_view text) {
  return Reader(text).table();
}

std::string LocalizedStrings::localizedString(const std::string& key, const std::string& value,
                                              const std::string& table) {
  std::string name = table.empty() ? std::string(kDefaultTable) : table;
  Tables& t = tables();
  std::lock_guard lock(t.mutex);
  // A changed bundle drops all the tables, not just the one asked for, since they came from the
  // old bundle.
  if (t.generation != AppHome::generation()) {
    t.loaded.clear();
    t.generation = AppHome::generation();
  }
  auto found = t.loaded.find(name);
  if (found == t.loaded.end()) found = t.loaded.emplace(name, load(name)).first;
  // An entry with an empty text still counts as found; the fallback is for a missing key.
  if (auto entry = found->second.find(key); entry != found->second.end()) return entry->second;
  return value.empty() ? key : value;
}

void LocalizedStrings::reset() {
  std::lock_guard lock(tables().mutex);
  tables().loaded.clear();
}

}  // namespace fnd
