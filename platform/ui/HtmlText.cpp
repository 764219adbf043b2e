/*
 * Turns HTML into plain text blocks without building a tree. readableBlocks() cuts the input at
 * tags, hands text runs and tag names in document order to a Reader, and skips comments and the
 * content of head, script, style and title. The Reader gathers folded text in current_ until a
 * block-level tag or the end of input calls finish(), which stores it. pageTitle() finds the title
 * in the raw input and sends its text along the same path.
 */
#include "platform/ui/HtmlText.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace ui {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // Works byte by byte, so offsets stay those of the input, which pageTitle() relies on. The
  // unsigned char keeps bytes above 0x7F valid for tolower().
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  // Zero, surrogates and values past the Unicode range become U+FFFD. For the rest the size sets
  // the byte count: 0x4E2D takes three, E4 B8 AD.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The character of a reference such as "amp" or "#x4E2D"; false for one not known.
bool decodeReference(std::string_view name, std::string& out) {
  static const std::pair<const char*, std::uint32_t> kNamed[] = {
      {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
      {"nbsp", 0xA0},     {"copy", 0xA9},    {"reg", 0xAE},     {"middot", 0xB7},  {"ldquo", 0x201C},
      {"rdquo", 0x201D},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"mdash", 0x2014}, {"ndash", 0x2013},
      {"hellip", 0x2026}, {"bull", 0x2022},
  };
  if (!name.empty() && name[0] == '#') {
    std::string digits(name.substr(1));
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
      base = 16;
      digits.erase(0, 1);
    }
    // Eight digits fit in 32 bits even in hex, so the cast below loses nothing.
    if (digits.empty() || digits.size() > 8) return false;
    char* end = nullptr;
    unsigned long cp = std::strtoul(digits.c_str(), &end, base);
    if (*end != '\0') return false;
    appendUtf8(out, static_cast<std::uint32_t>(cp));
    return true;
  }
  for (auto [known, cp] : kNamed) {
    if (name == known) {
      appendUtf8(out, cp);
      return true;
    }
  }
  return false;
}

class Reader {
 public:
  std::vector<HtmlBlock> blocks;

  void text(std::string_view run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      const char c = run[i];
      if (c == '&') {
        const std::size_t semi = run.find(';', i + 1);
        // The name may have at most 9 characters. With a longer or unknown one the ampersand is
        // plain text and what follows is read as usual.
        if (semi != std::string_view::npos && semi - i <= 10) {
          std::string decoded;
          if (decodeReference(run.substr(i + 1, semi - i - 1), decoded)) {
            // A no-break space is kept as a space that does not fold away.
            if (decoded == "\u00A0")
              word(" ");
            else
              word(decoded);
            i = semi;
            continue;
          }
        }
        word("&");
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        // White space is noted here and written by word() once more text follows, so runs fold to
        // one space and none opens a block or a line.
        pendingSpace_ = !current_.text.empty() && current_.text.back() != '\n';
      } else {
        word(std::string_view(&run[i], 1));
      }
    }
  }

  // A tag's name without "/" and attributes, lower case; `closing` for "</name>".
  void tag(const std::string& name, bool closing) {
    static const char* const kBlocks[] = {"p",  "div",   "section", "article",    "header", "footer", "ul",
                                          "ol", "table", "tr",      "blockquote", "pre",    "hr",     "dl",
                                          "dt", "dd",    "form",    "nav",        "main",   "body"};
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      finish();
      // Set after finish(), which clears current_ and would wipe the level.
      if (!closing) current_.heading = name[1] - '0';
      return;
    }
    if (name == "br") {
      // A break before any text adds nothing. The pending space is dropped, or it would open the
      // next line.
      if (!current_.text.empty()) current_.text += '\n';
      pendingSpace_ = false;
      return;
    }
    if (name == "li") {
      finish();
      if (!closing) current_.text = "• ";
      return;
    }
    if (name == "td" || name == "th") {
      // Table cells of one row share a block, with a space between them.
      pendingSpace_ = !current_.text.empty();
      return;
    }
    // Opening and closing tags both end the block; a name not listed, such as "b", lets the text
    // run on.
    for (const char* block : kBlocks) {
      if (name == block) {
        finish();
        return;
      }
    }
  }

  void finish() {
    while (!current_.text.empty() && (current_.text.back() == '\n' || current_.text.back() == ' '))
      current_.text.pop_back();
    // Trimming turns a list item without text into a bare bullet, which is dropped like an empty
    // block.
    if (!current_.text.empty() && current_.text != "•") blocks.push_back(std::move(current_));
    current_ = {};
    pendingSpace_ = false;
  }

 private:
  void word(std::string_view w) {
    if (pendingSpace_) current_.text += ' ';
    pendingSpace_ = false;
    current_.text += w;
  }

  HtmlBlock current_;
  bool pendingSpace_ = false;
};

}  // namespace

std::vector<HtmlBlock> readableBlocks(std::string_view html) {
  Reader reader;
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t open = html.find('<', i);
    reader.text(html.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
    if (open == std::string_view::npos) break;
    if (html.compare(open, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", open + 4);
      // An unclosed comment swallows the rest of the input.
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t close = html.find('>', open + 1);
    if (close == std::string_view::npos) break;  // a cut tag shows nothing
    std::string_view inside = html.substr(open + 1, close - open - 1);
    const bool closing = !inside.empty() && inside[0] == '/';
    if (closing) inside.remove_prefix(1);
    std::size_t nameEnd = 0;
    // The name ends at the first other character: "h2 class=x" gives "h2", "br/" gives "br", and
    // "!DOCTYPE html" gives an empty name, which is ignored.
    while (nameEnd < inside.size() && (std::isalnum(static_cast<unsigned char>(inside[nameEnd])) != 0))
      ++nameEnd;
    const std::string name = lower(inside.substr(0, nameEnd));
    i = close + 1;
    // What these hold is never shown: skip to their end tag.
    if (!closing && name == "head") {
      // A head whose end tag was left out, as HTML allows, ends where the body starts.
      const std::string rest = lower(html.substr(i));
      const std::size_t body = rest.find("<body");
      const std::size_t end = rest.find("</head");
      // Without this the skip below would run past the start of the body.
      if (body != std::string::npos && (end == std::string::npos || body < end)) {
        i += body;
        continue;
      }
    }
    // Looks for the matching end tag alone, so a "<" inside a script isn't taken for markup.
    if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
      const std::string end = "</" + name;
      std::size_t at = i;
      while (true) {
        at = html.find("</", at);
        // npos is tested before substr(), which would throw on it. Letter case is ignored, so
        // "</SCRIPT>" ends "<script>".
        if (at == std::string_view::npos || lower(html.substr(at, end.size())) == end) break;
        at += 2;
      }
      if (at == std::string_view::npos) {
        i = html.size();
      } else {
        const std::size_t after = html.find('>', at);
        i = after == std::string_view::npos ? html.size() : after + 1;
      }
      continue;
    }
    if (!name.empty()) reader.tag(name, closing);
  }
  // Stores text that no block tag closed.
  reader.finish();
  return reader.blocks;
}

std::string pageTitle(std::string_view html) {
  const std::string lowered = lower(html);
  const std::size_t open = lowered.find("<title");
  if (open == std::string::npos) return "";
  // Passes over any attributes of the title tag.
  const std::size_t start = lowered.find('>', open);
  if (start == std::string::npos) return "";
  const std::size_t end = lowered.find("</title", start);
  if (end == std::string::npos) return "";
  // The title's text holds no markup: it reads as one paragraph of its text.
  std::string text;
  // References are decoded and white space is folded: "A   &amp; B" reads "A & B".
  for (const auto& block :
       readableBlocks("<p>" + std::string(html.substr(start + 1, end - start - 1)) + "</p>"))
    text += (text.empty() ? "" : " ") + block.text;
  return text;
}

}  // namespace ui
