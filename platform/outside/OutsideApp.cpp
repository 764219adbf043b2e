/*
 * Keeps a program's settings in state.json and its received requests as numbered files in a "sent"
 * folder, and turns answer URLs into fields. Nothing is cached: a getter reads the file again, and
 * a setter reads the whole state, changes one key and writes it all back, so edits made by hand
 * between calls are seen. The record count comes from the files too, which is why record and
 * records must agree on names and numbering.
 */
#include "platform/outside/OutsideApp.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Application.hpp"

namespace outside {
namespace {

// "a+b%20c" gives "a b c". Both characters after a percent sign must be hex digits: "%4" and "%4g"
// fail the whole text, and from_chars has to stop exactly after the second digit.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      unsigned value = 0;
      auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The lengths are compared first because std::equal reads as many characters of b as a has.
// tolower needs the unsigned cast, since a negative char is outside its domain.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

OutsideApp::OutsideApp(std::string name, std::string sourceApplication)
    : name_(std::move(name)), source_(std::move(sourceApplication)) {}

std::filesystem::path OutsideApp::folder() const {
  return fnd::AppHome::library() / "Outside" / name_;
}

// A file that is absent, unreadable, malformed or not a JSON object counts as an empty state, so
// getters fall back to their defaults instead of failing.
fnd::Json OutsideApp::state() const {
  auto text = fnd::readFile(folder() / "state.json");
  auto parsed = text ? fnd::json::parse(*text) : fnd::Result<fnd::Json>(fnd::failure(0, ""));
  return parsed && parsed->is_object() ? *parsed : fnd::Json::object();
}

// Write errors are dropped here: the setters return nothing, and after a failed write the next
// read shows what is on disk.
void OutsideApp::saveState(const fnd::Json& state) {
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  (void)fnd::writeFileAtomic(folder() / "state.json", fnd::json::dump(state));
}

bool OutsideApp::flag(const std::string& key, bool fallback) const {
  return fnd::json::boolean(state(), key).value_or(fallback);
}

void OutsideApp::setFlag(const std::string& key, bool value) {
  auto s = state();
  s[key] = value;
  saveState(s);
}

long long OutsideApp::number(const std::string& key, long long fallback) const {
  return fnd::json::integer(state(), key).value_or(fallback);
}

void OutsideApp::setNumber(const std::string& key, long long value) {
  auto s = state();
  s[key] = value;
  saveState(s);
}

std::string OutsideApp::text(const std::string& key) const {
  return fnd::json::string(state(), key).value_or("");
}

void OutsideApp::setText(const std::string& key, const std::string& value) {
  auto s = state();
  s[key] = value;
  saveState(s);
}

fnd::Json OutsideApp::value(const std::string& key) const {
  const auto s = state();
  auto it = s.find(key);
  return it == s.end() ? fnd::Json() : *it;
}

void OutsideApp::setValue(const std::string& key, const fnd::Json& value) {
  auto s = state();
  s[key] = value;
  saveState(s);
}

bool OutsideApp::record(const Record& request, std::filesystem::perms mode) {
  const auto sent = folder() / "sent";
  std::error_code ec;
  std::filesystem::create_directories(sent, ec);
  // With 1.json and 2.json present the new record is number 3. The number depends on records()
  // counting without gaps from 1.
  const std::string n = std::to_string(records().size() + 1);
  fnd::Json fields = request.fields;
  fnd::Json parts = fnd::Json::object();
  // Parts are written before the JSON file, whose presence makes the record count. If a part
  // fails, no JSON appears and the next request takes the same number. A part "photo" of record 3
  // is stored as "3-photo.jpg".
  for (const auto& [key, bytes] : request.parts) {
    const std::string file = n + "-" + key + ".jpg";
    if (!fnd::writeFileAtomic(sent / file, bytes, mode)) return false;
    parts[key] = file;
  }
  fields["parts"] = parts;
  return fnd::writeFileAtomic(sent / (n + ".json"), fnd::json::dump(fields), mode).ok();
}

std::vector<OutsideApp::Record> OutsideApp::records() const {
  std::vector<Record> out;
  const auto sent = folder() / "sent";
  // Reading stops at the first number that is absent or does not parse, so deleting a record by
  // hand also hides the later ones.
  for (std::size_t n = 1;; ++n) {
    auto text = fnd::readFile(sent / (std::to_string(n) + ".json"));
    if (!text) break;
    auto fields = fnd::json::parse(*text);
    if (!fields || !fields->is_object()) break;
    Record r{*fields, {}};
    if (const fnd::Json* parts = fnd::json::object(*fields, "parts"))
      for (const auto& [key, file] : parts->items())
        if (file.is_string())
          if (auto bytes = fnd::readFile(sent / file.get<std::string>())) r.parts[key] = *bytes;
    // The file names were added by record(), so they are taken out again to give back the fields
    // as they were passed in.
    r.fields.erase("parts");
    out.push_back(std::move(r));
  }
  return out;
}

// The task copies the URL and the source, so it does not depend on this object still existing when
// it runs.
void OutsideApp::answer(const std::string& url) const {
  fnd::RunLoop::main().post([url, source = source_] { ui::Application::shared().deliverURL(url, source); });
}

std::optional<OutsideApp::Answer> OutsideApp::parseAnswer(std::string_view url, std::string_view scheme) {
  const auto separator = url.find("://");
  if (scheme.empty() || separator == std::string_view::npos ||
      !equalsIgnoringCase(url.substr(0, separator), scheme))
    return std::nullopt;
  std::string_view rest = url.substr(separator + 3);
  const auto end = rest.find_first_of("/?");
  Answer answer;
  answer.kind = std::string(rest.substr(0, end));
  if (answer.kind.empty()) return std::nullopt;
  if (end == std::string_view::npos) return answer;
  rest.remove_prefix(end);
  if (rest.front() == '/') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    auto key = percentDecoded(pair.substr(0, eq));
    auto value = percentDecoded(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    answer.query[*key] = *value;
  }
  return answer;
}

// The whole value must be a decimal number that fits an int: "-2" gives -2, while "12a", "+5", an
// empty value and an overflow give none.
std::optional<int> OutsideApp::parseCode(const Answer& answer, const std::string& key) {
  auto it = answer.query.find(key);
  if (it == answer.query.end() || it->second.empty()) return std::nullopt;
  int value = 0;
  const char* begin = it->second.data();
  const char* end = begin + it->second.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace outside
